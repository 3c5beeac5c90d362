# The browser build's libraries, compiled to WebAssembly by scripts/web-deps.sh
# into QM_WEB_DEPS, under the same target names the desktop build finds with
# pkg-config, so that every module links as it does there.
set(QM_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Where scripts/web-deps.sh installed the libraries")
if(NOT EXISTS "${QM_WEB_DEPS}/lib/libpng.a")
  message(FATAL_ERROR "No browser libraries in ${QM_WEB_DEPS}: run scripts/web-deps.sh (./play --web does)")
endif()

function(qm_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs "${QM_WEB_DEPS}/lib/${lib}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${QM_WEB_DEPS}/include"
                                             INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

qm_web_library(ZLIB::ZLIB libz.a)
qm_web_library(PkgConfig::PNG libpng16.a libz.a)
qm_web_library(PkgConfig::TURBOJPEG libturbojpeg.a)
qm_web_library(PkgConfig::PUGIXML libpugixml.a)
# WebGL comes with emscripten; no SDL and no threads in the page.
foreach(none PkgConfig::EGL PkgConfig::GLESV2 PkgConfig::SDL2 Threads::Threads)
  add_library(${none} INTERFACE IMPORTED GLOBAL)
endforeach()
# Header-only, from Debian's packages, reached through links in the prefix so
# that the system's own headers never shadow emscripten's.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${QM_WEB_DEPS}/include")

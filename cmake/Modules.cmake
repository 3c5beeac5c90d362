# One static library per source folder, so that a folder that does not build yet
# never stops the others from being built and tested.
function(qm_module name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# One test executable per test folder; every *.cpp in it is a GoogleTest file.
function(qm_test name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE QM_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
                                             QM_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                             QM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Tests run side by side: two rasteriser threads each keep Mesa's software
  # GL from starting a thread per core in every test process.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=2")
endfunction()

#!/usr/bin/env bash
# The browser build's toolchain and libraries: Debian's emscripten and a
# headless Chromium from apt, the test driver from npm (locked), and zlib,
# libpng, libjpeg-turbo and pugixml compiled to WebAssembly from Debian's own
# source packages. emscripten's ports would download at build time, which a
# build must never need. Everything built lands in build-web/deps and is
# reused while its stamp is there. Sourced by ./play --web and ./test.
set -euo pipefail

QM_WEB_PACKAGES=(emscripten binaryen chromium-headless-shell dpkg-dev nodejs)
qm_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QM_WEB_BUILD=${QM_WEB_BUILD:-$qm_root/build-web}
QM_WEB_DEPS=$QM_WEB_BUILD/deps
# Debian's emscripten looks for its JavaScript tools (the minifier at -O1 and
# above) in the system's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# A node that brings its own npm conflicts with Debian's npm package.
command -v npm >/dev/null || QM_WEB_PACKAGES+=(npm)
source "$qm_root/scripts/deps.sh" --only "${QM_WEB_PACKAGES[@]}"

# apt-get source with the system's own mirrors, but with a source list and
# package lists of our own, so the system's apt setup stays untouched.
qm_apt_source() {
  local apt=$QM_WEB_DEPS/apt
  mkdir -p "$apt/lists/partial" "$apt/sources.list.d"
  if [ ! -s "$apt/sources.list.d/src.sources" ]; then
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      # The security archive's mirror here carries no sources; the main
      # archive's versions build the same libraries.
      awk 'BEGIN { RS = ""; ORS = "\n\n" } !/security/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done >"$apt/sources.list.d/src.sources"
    if [ -f /etc/apt/sources.list ]; then
      sed -n '/security/d; s/^deb /deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
    else
      : >"$apt/sources.list"
    fi
  fi
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  if [ ! -f "$apt/updated" ]; then
    apt-get "${opts[@]}" update -qq
    touch "$apt/updated"
  fi
  (cd "$QM_WEB_DEPS/src" && apt-get "${opts[@]}" source -qq --download-only "$@" >/dev/null)
}

# Unpacks a source package into src/NAME, once.
qm_unpack() {
  local name=$1 dsc
  [ -d "$QM_WEB_DEPS/src/$name" ] && return 0
  qm_apt_source "$name"
  dsc=$(ls "$QM_WEB_DEPS/src/${name}"_*.dsc | head -n1)
  # With Debian's patches, its security fixes among them.
  (cd "$QM_WEB_DEPS/src" && dpkg-source -x "$dsc" "$name" >/dev/null)
}

qm_cmake_dep() {
  local name=$1; shift
  local bdir=$QM_WEB_DEPS/obj/$name
  emcmake cmake -S "$QM_WEB_DEPS/src/$name" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$QM_WEB_DEPS/prefix" -DCMAKE_PREFIX_PATH="$QM_WEB_DEPS/prefix" \
    -DCMAKE_FIND_ROOT_PATH="$QM_WEB_DEPS/prefix" "$@" >/dev/null
}

qm_build_web_deps() {
  local stamp=$QM_WEB_DEPS/prefix/.built
  [ -f "$stamp" ] && return 0
  mkdir -p "$QM_WEB_DEPS/src" "$QM_WEB_DEPS/obj" "$QM_WEB_DEPS/prefix"
  echo "Building the browser build's libraries into $QM_WEB_DEPS (once)"
  local p
  for p in zlib libpng1.6 libjpeg-turbo pugixml; do qm_unpack "$p"; done

  # Debian's zlib source drops the files its CMake list names for Windows;
  # its own configure script needs none of them.
  (cd "$QM_WEB_DEPS/src/zlib" && emconfigure ./configure --static --prefix="$QM_WEB_DEPS/prefix" >/dev/null &&
     emmake make -j4 install >/dev/null)

  qm_cmake_dep libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
    -DZLIB_ROOT="$QM_WEB_DEPS/prefix" -DZLIB_LIBRARY="$QM_WEB_DEPS/prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$QM_WEB_DEPS/prefix/include" -DPNG_HARDWARE_OPTIMIZATIONS=OFF
  cmake --build "$QM_WEB_DEPS/obj/libpng1.6" --target install >/dev/null

  qm_cmake_dep libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON -DWITH_JAVA=OFF
  # Its configure step measures size_t wrongly under emscripten; wasm32's is 4.
  sed -i 's/#define SIZEOF_SIZE_T .*/#define SIZEOF_SIZE_T  4/' "$QM_WEB_DEPS"/obj/libjpeg-turbo/jconfigint.h
  cmake --build "$QM_WEB_DEPS/obj/libjpeg-turbo" --target install >/dev/null

  qm_cmake_dep pugixml -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF
  cmake --build "$QM_WEB_DEPS/obj/pugixml" --target install >/dev/null
  touch "$stamp"
}

# The browser test driver, at the versions in tests/web/package-lock.json,
# driving Debian's Chromium rather than downloading one.
qm_web_node_modules() {
  local dir=$qm_root/tests/web
  if [ ! -d "$dir/node_modules/puppeteer-core" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules" ]; then
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    touch "$dir/node_modules"
  fi
}

qm_build_web_deps
# Header-only libraries from Debian's packages, linked into the prefix so the
# browser build sees them without seeing the system's other headers.
qm_install_missing nlohmann-json3-dev libstb-dev
ln -sfn /usr/include/nlohmann "$QM_WEB_DEPS/prefix/include/nlohmann"
ln -sfn /usr/include/stb "$QM_WEB_DEPS/prefix/include/stb"

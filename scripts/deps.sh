#!/usr/bin/env bash
# Installs the Debian packages needed to build and play, and with --test
# those the test suite and benchmarks need too, skipping every package that
# is already there. Sourced by ./play and (with --test) ./test; run with
# --art by the art build, which needs only its own tools; with --only it
# installs just the packages named after it.
set -euo pipefail

# Building and playing the game.
QM_PLAY_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libpugixml-dev libstb-dev zlib1g-dev libpng-dev libturbojpeg0-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  nlohmann-json3-dev
)
# Only the suite: unit tests, benchmarks, the JNI test's JDK, the real-window test.
QM_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  xvfb xauth xdotool openbox
  clang libclang-rt-14-dev llvm python3 valgrind
)
# Only the art build (art/build.sh) and the contact sheet: SVG rendering,
# image tools, speech, sound synthesis and MP3 encoding, the fonts of the
# language names.
QM_ART_PACKAGES=(
  librsvg2-bin imagemagick espeak-ng sox libsox-fmt-mp3 lame bc
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core
)

qm_install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  # Another install (a second checkout's ./test, an unattended upgrade) may
  # hold the package locks for a while: wait for them rather than fail.
  # The install waits by itself; the list update does not, so it is retried.
  local wait=(-o DPkg::Lock::Timeout=600)
  local tries=1
  until "${sudo[@]}" apt-get "${wait[@]}" update -qq; do
    if [ "$tries" -ge 60 ]; then
      return 1
    fi
    tries=$((tries + 1))
    echo "apt-get update failed; trying again in 10 s"
    sleep 10
  done
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

if [ "${1:-}" = --test ]; then
  qm_install_missing "${QM_PLAY_PACKAGES[@]}" "${QM_TEST_PACKAGES[@]}"
elif [ "${1:-}" = --art ]; then
  qm_install_missing "${QM_ART_PACKAGES[@]}"
elif [ "${1:-}" = --only ]; then
  # The listed packages alone (the browser build's, from scripts/web-deps.sh).
  shift
  qm_install_missing "$@"
else
  qm_install_missing "${QM_PLAY_PACKAGES[@]}"
fi

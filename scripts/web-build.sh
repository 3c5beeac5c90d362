#!/usr/bin/env bash
# Sets up and builds the browser version into build-web (the page is
# build-web/platform/web). Sourced by ./play --web and ./test.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/web-deps.sh"
emcmake cmake -S "$qm_root" -B "$QM_WEB_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$QM_WEB_BUILD" -j "${QM_WEB_JOBS:-$(nproc)}"

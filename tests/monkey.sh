#!/usr/bin/env bash
# The random input storm against the ASan + UBSan build (tests/monkey/monkey.py).
#
#   tests/monkey.sh                  the short run of ./test: one run a picker button
#   tests/monkey.sh --minutes 30     the long run
#   tests/monkey.sh --seed 7 --runs 40 --events 300
#
# Builds build-asan/ when its program is missing (QM_MONKEY_BIN names another).
# A failing run's script is kept in build-asan/monkey/ and its path printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${QM_MONKEY_BIN:-$root/build-asan/platform/quillmere}
if [ ! -x "$bin" ]; then
  cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BENCH=OFF >/dev/null
  cmake --build "$root/build-asan" -j "$(nproc)" --target quillmere
fi
exec python3 "$root/tests/monkey/monkey.py" --bin "$bin" --keep "$(dirname "$(dirname "$bin")")/monkey" "$@"

#!/usr/bin/env bash
# Scene churn with resident memory sampled (tests/churn/churn.py), on the
# build made for playing.
#
#   tests/churn.sh                     the run of ./test: 400 scene switches
#   tests/churn.sh --switches 3000     the long run
#
# QM_CHURN_BIN names another program (default build/platform/quillmere).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${QM_CHURN_BIN:-$root/build/platform/quillmere}
if [ ! -x "$bin" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$root/build" -j "$(nproc)" --target quillmere
fi
args=("$@")
[[ " $* " == *" --switches "* ]] || args+=(--switches 400)
exec python3 "$root/tests/churn/churn.py" --bin "$bin" "${args[@]}"

#!/usr/bin/env bash
# Builds the game with ThreadSanitizer (clang; only the program this needs) and
# plays the playthrough scripts while five host threads call the natives.
#
#   tests/tsan/run.sh            as ./test runs it
#   tests/tsan/run.sh --rounds 20   plays the scripts 20 times over
#
# Fails on any ThreadSanitizer report. The null renderer keeps the software GL
# driver out of the run; suppressions.txt names only libraries that are not
# ours.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
rounds=1
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    *) echo "usage: $0 [--rounds N]" >&2; exit 2 ;;
  esac
done
out=${QM_TSAN_BUILD:-$root/build-tsan}
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_TSAN=ON \
  -DQM_BENCH=OFF >/dev/null
cmake --build "$out" -j "${QM_JOBS:-$(nproc)}" --target tsan_natives

scripts=()
for ((r = 0; r < rounds; r++)); do
  for s in petcare menus_navigation menus_language background relaunch startup; do
    [ -f "$root/tests/playthroughs/$s.txt" ] && scripts+=("$root/tests/playthroughs/$s.txt")
  done
done
tmp=$(mktemp -d -t tsan.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export TSAN_OPTIONS="halt_on_error=0 exitcode=66 second_deadlock_stack=1 suppressions=$root/tests/tsan/suppressions.txt ${TSAN_OPTIONS:-}"
set +e
# From the scratch folder: the scripts' dumps land there.
(cd "$tmp" && "$out/tests/tsan/tsan_natives" "$tmp" "${scripts[@]}" >"$tmp/out" 2>"$tmp/err")
rc=$?
set -e
tail -n 1 "$tmp/out"
reports=$(grep -c "WARNING: ThreadSanitizer" "$tmp/err" || true)
echo "tsan: ${#scripts[@]} scripts, $reports ThreadSanitizer reports"
if [ $rc -ne 0 ] || [ "$reports" -ne 0 ]; then
  cp "$tmp/err" "$out/tsan-report.txt"
  head -n 60 "$tmp/err"
  echo "tsan: failed (exit $rc); the whole report is in $out/tsan-report.txt"
  exit 1
fi

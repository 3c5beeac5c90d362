#!/usr/bin/env bash
# Replays the fuzz targets' inputs under valgrind's memcheck, which sees what
# the sanitizers of the fuzz build cannot: reads of uninitialised memory, also
# inside the system's image and compression libraries, which are not built
# with our instrumentation.
#
#   tests/fuzz/memcheck.sh                 the seeds, corpora and crash inputs
#                                          of the repository and 200 blind
#                                          mutants a target, as ./test does
#   tests/fuzz/memcheck.sh --long          also every input a long fuzz run
#                                          kept (build-fuzz/corpus/), and
#                                          3000 blind mutants a target
#   tests/fuzz/memcheck.sh --mutants N     N blind mutants a target (mutate.py)
#   tests/fuzz/memcheck.sh image plist     some targets only
#
# Uses the replayers of build/ (built when missing). Prints one line per
# target: inputs, memcheck errors; a report is kept in build/memcheck/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${QM_MEMCHECK_BUILD:-$root/build}
long=0
mutants=
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --long) long=1; shift ;;
    --mutants) mutants=$2; shift 2 ;;
    -h|--help) sed -n 2,17p "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(script plist store image)
[ -n "$mutants" ] || { [ $long = 1 ] && mutants=3000 || mutants=200; }
command -v valgrind >/dev/null || { echo "memcheck: valgrind is not installed"; exit 1; }
if [ ! -x "$out/tests/fuzz/fuzz_${targets[0]}" ]; then
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$out" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
fi
source "$root/tests/fuzz/seeds.sh"
reports=$out/memcheck
mkdir -p "$reports"

failed=0
for t in "${targets[@]}"; do
  dirs=("$(make_seeds "$t")")
  for d in "$root/tests/fuzz/$t/corpus" "$root/tests/fuzz/$t/regressions"; do
    [ -d "$d" ] && dirs+=("$d")
  done
  [ $long = 1 ] && [ -d "$root/build-fuzz/corpus/$t" ] && dirs+=("$root/build-fuzz/corpus/$t")
  if [ "$mutants" -gt 0 ]; then
    rm -rf "$reports/$t.mutants"
    python3 "$root/tests/fuzz/mutate.py" --count "$mutants" --out "$reports/$t.mutants" "${dirs[@]}"
    dirs+=("$reports/$t.mutants")
  fi
  list=$reports/$t.inputs
  find "${dirs[@]}" -type f | sort >"$list"
  log=$reports/$t.log
  : >"$log"
  set +e
  # In batches, so that a long corpus fits the command line; memcheck's own
  # exit status marks a batch with errors.
  xargs -a "$list" -d '\n' -n 500 valgrind -q --error-exitcode=99 --track-origins=yes \
    --leak-check=full --errors-for-leak-kinds=definite --show-leak-kinds=definite \
    "$out/tests/fuzz/fuzz_$t" >>"$log" 2>&1
  rc=$?
  set -e
  errors=$(grep -c '^==[0-9]*== [A-Z].*\(uninitialised\|Invalid\|definitely lost\|Mismatched\)' "$log" || true)
  echo "memcheck $t: $(wc -l <"$list") inputs, $errors errors"
  if [ $rc -ne 0 ]; then
    echo "memcheck $t: failed (exit $rc); report: $log"
    grep -m5 '^==[0-9]*== [A-Z]' "$log" || true
    failed=1
  fi
done
exit $failed

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each on its
# seed corpus for a while; then every checked-in crash input must pass.
#
#   tests/fuzz/run.sh                      a short run (10 s a target), as ./test does
#   tests/fuzz/run.sh --seconds 600        the long run: ten minutes a target
#   tests/fuzz/run.sh --seconds 60 plist   one target
#   --no-build                             use the targets as last built
#
# A crash leaves its input in build-fuzz/findings/<target>/; check it in under
# tests/fuzz/<target>/regressions/ once it is fixed. Prints one line of
# figures per target: execs, crashes, corpus size.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=10
build=1
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    -h|--help) sed -n 2,12p "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(script plist store image)
out=${QM_FUZZ_BUILD:-$root/build-fuzz}
jobs=${QM_JOBS:-$(nproc)}

if [ $build = 1 ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQM_FUZZ=ON -DQM_BENCH=OFF >/dev/null
  cmake --build "$out" -j "$jobs" --target "${targets[@]/#/fuzz_}"
fi

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

source "$root/tests/fuzz/seeds.sh"

failed=0
for t in "${targets[@]}"; do
  bin=$out/tests/fuzz/fuzz_$t
  work=$out/corpus/$t
  findings=$out/findings/$t
  mkdir -p "$work" "$findings"
  # The regressions first: each once, as a plain run.
  regressions=("$root/tests/fuzz/$t/regressions"/*)
  if [ -e "${regressions[0]}" ]; then
    if ! "$bin" "${regressions[@]}" >"$out/fuzz_$t.regressions.log" 2>&1; then
      echo "fuzz $t: a checked-in crash input fails again; see $out/fuzz_$t.regressions.log"
      failed=1
      continue
    fi
  fi
  seeds=("$(make_seeds "$t")")
  [ -d "$root/tests/fuzz/$t/corpus" ] && seeds+=("$root/tests/fuzz/$t/corpus")
  dict=()
  [ -f "$root/tests/fuzz/$t/$t.dict" ] && dict=(-dict="$root/tests/fuzz/$t/$t.dict")
  log=$out/fuzz_$t.log
  set +e
  "$bin" "$work" "${seeds[@]}" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=262144 -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1
  rc=$?
  set -e
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  crashes=$(find "$findings" -type f | wc -l)
  echo "fuzz $t: ${seconds}s, ${execs:-0} execs, $crashes crash inputs, corpus $(find "$work" -type f | wc -l)"
  if [ $rc -ne 0 ]; then
    echo "fuzz $t: failed (exit $rc); input and log: $findings/ $log"
    grep -m5 -E "ERROR|SUMMARY|runtime error" "$log" || true
    failed=1
  fi
done
exit $failed

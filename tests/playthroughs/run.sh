#!/usr/bin/env bash
# Plays one script with the real binary and checks what it did.
#
#   run.sh QUILLMERE SCRIPT.txt
#
# The binary runs in a fresh temporary folder (so relative shot/dump paths land
# there), as
#   QUILLMERE --headless --seed 1 --size 1024x768 --store TMP/store
#             --log TMP/logN.jsonl --script SCRIPT [FLAGS]
# Markers in the script's leading comment lines:
#   # flags: ...   extra words for the command line (later flags win)
#   # runs: N      run N times on the same store (run 1 first, then 2 ...)
#   # twin: VERB   also play the script with each line "VERB" made a one-frame
#                  wait, in a folder of its own; every shot of the script must
#                  come out the same in both, to one step of a channel
#
# SCRIPT's sibling NAME.expect holds the checks, one a line; blank lines and
# lines starting with '#' are skipped. A check applies to run 1 until a line
# "== run N" switches to run N.
#   PATTERN          grep -E pattern that must match a log line after the line
#                    the previous PATTERN of this run matched (order matters)
#   !PATTERN         no log line of this run may match
#   count N PATTERN  exactly N log lines match
#   exit N           the run's exit status (default 0)
#   stdout PATTERN   some line of standard output matches
#   stderr PATTERN   some line of standard error matches
# On failure the tail of the log and the run's output are printed.
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 QUILLMERE SCRIPT.txt" >&2
  exit 2
fi
bin=$(realpath "$1")
script=$(realpath "$2")
expect="${script%.txt}.expect"
name=$(basename "${script%.txt}")
[ -f "$expect" ] || { echo "$name: missing $(basename "$expect")" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/playthrough.$name.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# Markers are read only from the comment block at the top.
flags=()
runs=1
twin=""
while IFS= read -r line; do
  case "$line" in
    "# flags:"*) read -r -a extra <<<"${line#\# flags:}"; flags+=("${extra[@]}") ;;
    "# runs:"*) runs=$(echo "${line#\# runs:}" | tr -d ' ') ;;
    "# twin:"*) twin=$(echo "${line#\# twin:}" | tr -d ' ') ;;
    "#"* | "") ;;
    *) break ;;
  esac
done <"$script"

# LeakSanitizer's own tracer, stopping the threads at exit to look for leaks,
# now and then faults on one that the GL driver is tearing down: the check
# aborts without a word about the program. Such a run is played once more
# from the same store; a fault of the program's own shows again.
leak_checker_fault() {
  grep -q "Tracer caught signal" "$1" && grep -q "LeakSanitizer has encountered a fatal error" "$1" &&
    ! grep -q -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$1"
}

status=()
for ((run = 1; run <= runs; run++)); do
  mkdir -p "$tmp/before"
  rm -f "$tmp/before/"*
  cp -p "$tmp"/store* "$tmp/before/" 2>/dev/null
  for attempt in 1 2; do
    (cd "$tmp" && "$bin" --headless --seed 1 --size 1024x768 --store "$tmp/store" \
        --log "$tmp/log$run.jsonl" --script "$script" "${flags[@]}" \
        >"$tmp/stdout$run" 2>"$tmp/stderr$run")
    status[$run]=$?
    if [ "$attempt" -eq 1 ] && [ "${status[$run]}" -ne 0 ] && leak_checker_fault "$tmp/stderr$run"; then
      echo "$name: run $run: the leak checker itself faulted at exit; playing the run again" >&2
      rm -f "$tmp"/store* "$tmp/log$run.jsonl"
      cp -p "$tmp/before/"* "$tmp/" 2>/dev/null
      continue
    fi
    break
  done
  touch "$tmp/log$run.jsonl"
done

failures=0
fail() {
  echo "$name: run $run: $*" >&2
  failures=$((failures + 1))
}

run=1
declare -A wanted_exit=()
last=0
lineno=0
while IFS= read -r check || [ -n "$check" ]; do
  lineno=$((lineno + 1))
  case "$check" in
    "" | "#"*) continue ;;
  esac
  log="$tmp/log$run.jsonl"
  case "$check" in
    "== run "*)
      run=${check#== run }
      last=0
      if ! [[ "$run" =~ ^[0-9]+$ ]] || [ "$run" -lt 1 ] || [ "$run" -gt "$runs" ]; then
        echo "$name.expect:$lineno: no run '$run' (the script has $runs)" >&2
        exit 1
      fi
      ;;
    "exit "*) wanted_exit[$run]=${check#exit } ;;
    "stdout "*) grep -q -E -- "${check#stdout }" "$tmp/stdout$run" || fail "no output line matches: ${check#stdout }" ;;
    "stderr "*) grep -q -E -- "${check#stderr }" "$tmp/stderr$run" || fail "no error line matches: ${check#stderr }" ;;
    "count "*)
      rest=${check#count }
      n=${rest%% *}
      pat=${rest#* }
      got=$(grep -c -E -- "$pat" "$log")
      [ "$got" -eq "$n" ] || fail "$got lines match, wanted $n: $pat"
      ;;
    "!"*)
      pat=${check#!}
      hit=$(grep -n -m1 -E -- "$pat" "$log")
      [ -z "$hit" ] || fail "forbidden line $hit"
      ;;
    *)
      at=$(grep -n -E -- "$check" "$log" | awk -F: -v last="$last" '$1 > last { print $1; exit }')
      if [ -z "$at" ]; then
        fail "no line after line $last matches: $check"
      else
        last=$at
      fi
      ;;
  esac
done <"$expect"

if [ -n "$twin" ]; then
  mkdir -p "$tmp/twin"
  # 1/60 s: the frame the left-out command would have run.
  sed "s/^$twin\$/wait 0.0167/" "$script" >"$tmp/twin/script.txt"
  (cd "$tmp/twin" && "$bin" --headless --seed 1 --size 1024x768 --store "$tmp/twin/store" \
      --log "$tmp/twin/log.jsonl" --script "$tmp/twin/script.txt" "${flags[@]}" \
      >"$tmp/twin/stdout" 2>"$tmp/twin/stderr") || fail "the twin without '$twin' failed: $(tail -n 3 "$tmp/twin/stderr")"
  shots=$(sed -n 's/^shot //p' "$script")
  [ -n "$shots" ] || fail "a twin needs shots to compare"
  while IFS= read -r shot; do
    [ -n "$shot" ] || continue
    # A redrawn texture may round a channel one step the other way.
    cmp -s "$tmp/$shot" "$tmp/twin/$shot" || same=$("$(dirname "$0")/same_picture.py" "$tmp/$shot" "$tmp/twin/$shot") ||
      fail "$shot differs from the run without '$twin': $same"
  done <<<"$shots"
fi

for ((run = 1; run <= runs; run++)); do
  want=${wanted_exit[$run]:-0}
  [ "${status[$run]}" -eq "$want" ] || fail "exit status ${status[$run]}, wanted $want"
done

if [ "$failures" -gt 0 ]; then
  for ((run = 1; run <= runs; run++)); do
    echo "---- run $run: last lines of the log" >&2
    tail -n 15 "$tmp/log$run.jsonl" >&2
    echo "---- run $run: output" >&2
    cat "$tmp/stdout$run" "$tmp/stderr$run" >&2
  done
  exit 1
fi
echo "$name: ok ($runs run(s))"

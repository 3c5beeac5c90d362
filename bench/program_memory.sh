#!/usr/bin/env bash
# Resident memory of the whole program over pet care's playthrough on a wider
# window, then back to the picker: the peak (VmHWM) and the resident memory
# sampled per scene.
#
#   bench/program_memory.sh QUILLMERE [WIDTH]     (default width 1366)
#
# The playthrough is written for a 1024-point window; every x moves by half
# the extra width, as the scenes centre on the window.
set -uo pipefail
bin=$(realpath "$1")
width=${2:-1366}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qm-memory.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
shift_x=$(( (width - 1024) / 2 ))
awk -v dx="$shift_x" '
  /^tap / { print "tap", $2 + dx, $3; next }
  /^path / { printf "path %s", $2; for (i = 3; i <= NF; i += 2) printf " %d %d", $i + dx, $(i + 1); print ""; next }
  { print }
  END { print "wait 3"; print "back"; print "wait 0.5"; print "native KeybackCalled"; print "wait 3" }
' "$here/../tests/playthroughs/petcare.txt" > "$tmp/round.txt"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --size "${width}x768" --seed 1 \
  --store "$tmp/store" --log "$tmp/log.jsonl" --script "$tmp/round.txt" > "$tmp/out.txt" 2>&1 &
pid=$!

while kill -0 "$pid" 2> /dev/null; do
  if status=$(cat "/proc/$pid/status" 2> /dev/null); then
    rss=$(awk '/^VmRSS/ {print int($2 / 1024)}' <<< "$status")
    hwm=$(awk '/^VmHWM/ {print int($2 / 1024)}' <<< "$status")
    scene=$(grep -o '"ev":"scene","name":"[^"]*"' "$tmp/log.jsonl" 2> /dev/null | tail -1 | sed 's/.*"name":"//;s/"//')
    [ -n "$rss" ] && echo "${scene:-start} rss ${rss} MiB peak ${hwm} MiB"
  fi
  sleep 0.5
done | uniq
wait "$pid"
echo "scenes: $(grep -o '"ev":"scene","name":"[^"]*"' "$tmp/log.jsonl" | sed 's/.*"name":"//;s/"//' | tr '\n' ' ')"

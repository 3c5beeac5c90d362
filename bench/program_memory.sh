#!/usr/bin/env bash
# Resident memory of the whole program over pet care's playthrough on a wider
# window, then back to the picker: the peak (VmHWM) and the resident memory
# sampled per scene, with its anonymous part (RssAnon: what the game and the
# driver allocate, textures included) apart from the file-backed pages of the
# libraries (the software rasteriser's code, which a phone's driver does not
# have). The kernel keeps no peak of the anonymous part: the highest sample
# is printed at the end, so a peak between two samples can be missed.
#
#   bench/program_memory.sh QUILLMERE [WIDTH]     (default width 1366)
#   bench/program_memory.sh --round QUILLMERE
#
# The playthrough is written for a 1024-point window; every x moves by half
# the extra width, as the scenes centre on the window.
#
# --round plays, at 1024 x 768, the picker and from it each activity in turn,
# 3 s each, back to the picker by the back key (its fade) after each, and
# prints for every scene visited the textures and RssAnon at its last frame
# and the highest of its frames, the picker's visits against its first.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--round" ]; then
  bin=$(realpath "$2")
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/qm-memory.XXXXXX")
  trap 'rm -rf "$tmp"' EXIT
  # The picker's buttons: pet care, room cleaning, horse care, the carriage,
  # the plantation, make-up, dress-up (as their playthroughs tap them).
  {
    echo "wait 1.5"; echo "tap 660 258"; echo "wait 3"
    for xy in "505 601" "522 334" "876 287" "835 520" "106 450" "261 279" "222 664"; do
      echo "tap $xy"; echo "wait 3"; echo "back"; echo "wait 0.5"; echo "native KeybackCalled"; echo "wait 3"
    done
  } > "$tmp/round.txt"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --size 1024x768 --seed 1 \
    --store "$tmp/store" --script "$tmp/round.txt" --frames "$tmp/frames.json" > "$tmp/out.txt" 2>&1 ||
    { tail -5 "$tmp/out.txt"; exit 1; }
  python3 - "$tmp/frames.json" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
per, scenes = data["perFrame"], data["scenes"]
first = None
print(f"{'scene':28} {'tex MiB':>8} {'anon MiB':>9} {'tex max':>8} {'anon max':>9}")
for i, s in enumerate(scenes):
    end = (scenes[i + 1]["fromFrame"] if i + 1 < len(scenes) else len(per["tex_MiB"])) - 1
    span = range(s["fromFrame"], end + 1)
    tex, anon = per["tex_MiB"][end], per["anon_MiB"][end]
    note = ""
    if s["name"] == "LevelScreen":
        if first is None:
            first = (tex, anon)
        else:
            note = f"  ({tex / first[0]:.2f} x, {anon / first[1]:.2f} x the first visit)"
    print(f"{s['name'][:28]:28} {tex:8.1f} {anon:9.1f} {max(per['tex_MiB'][j] for j in span):8.1f} "
          f"{max(per['anon_MiB'][j] for j in span):9.1f}{note}")
PY
  exit 0
fi
bin=$(realpath "$1")
width=${2:-1366}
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

touch "$tmp/anon"
while kill -0 "$pid" 2> /dev/null; do
  if status=$(cat "/proc/$pid/status" 2> /dev/null); then
    rss=$(awk '/^VmRSS/ {print int($2 / 1024)}' <<< "$status")
    hwm=$(awk '/^VmHWM/ {print int($2 / 1024)}' <<< "$status")
    anon=$(awk '/^RssAnon/ {print int($2 / 1024)}' <<< "$status")
    scene=$(grep -o '"ev":"scene","name":"[^"]*"' "$tmp/log.jsonl" 2> /dev/null | tail -1 | sed 's/.*"name":"//;s/"//')
    if [ -n "$rss" ]; then
      echo "$anon" >> "$tmp/anon"
      echo "${scene:-start} rss ${rss} MiB peak ${hwm} MiB anon ${anon} MiB" >&3
    fi
  fi
  sleep 0.2
done 3> >(uniq)
wait "$pid"
echo "highest anon sample: $(sort -n "$tmp/anon" | tail -1) MiB"
echo "scenes: $(grep -o '"ev":"scene","name":"[^"]*"' "$tmp/log.jsonl" | sed 's/.*"name":"//;s/"//' | tr '\n' ' ')"

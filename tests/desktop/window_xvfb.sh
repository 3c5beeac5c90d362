#!/usr/bin/env bash
# Plays the back-key dialog script in a real window under a virtual X display
# and checks that the window drew frames and that "yes" left the picker.
#   window_xvfb.sh QUILLMERE SCRIPT.txt
set -uo pipefail
bin=$(realpath "$1")
script=$(realpath "$2")
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run not installed; skipping"
  exit 77
fi
tmp=$(mktemp -d "${TMPDIR:-/tmp}/window.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
# The window's own audio device may be missing on a build machine.
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" \
  "$bin" --size 1024x768 --seed 1 --store "$tmp/store" --log "$tmp/log.jsonl" --script "$script" \
  >"$tmp/out" 2>"$tmp/err"
status=$?
fail() { echo "window: $*"; echo "--- stdout"; cat "$tmp/out"; echo "--- stderr"; cat "$tmp/err"; echo "--- log"; tail -20 "$tmp/log.jsonl"; exit 1; }
[ $status -eq 0 ] || fail "exit status $status"
grep -q 'renderer gl' "$tmp/out" || fail "no GL window"
grep -q '"name":"LevelScreen"' "$tmp/log.jsonl" || fail "picker never shown"
[ "$(grep -c '"name":"Mainscreen"' "$tmp/log.jsonl")" -eq 2 ] || fail "yes did not lead back to the title"
grep -q '"call":"extiDialog"' "$tmp/log.jsonl" || fail "no exit dialog on the title"

# Without --size the window fits a small screen, keeping its shape.
printf 'wait 0.5\n' >"$tmp/short.txt"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --seed 1 --store "$tmp/store2" --script "$tmp/short.txt" >"$tmp/out" 2>"$tmp/err" || fail "small screen: exit status $?"
size=$(sed -n 's/.*renderer gl, \([0-9]*x[0-9]*\)).*/\1/p' "$tmp/out")
w=${size%x*} h=${size#*x}
[ -n "$size" ] && [ "$w" -le 1280 ] && [ "$h" -le 720 ] || fail "window $size does not fit 1280x720"
[ $((w * 768 / h)) -ge 1360 ] && [ $((w * 768 / h)) -le 1370 ] || fail "window $size lost its shape"

# A display that names no running server: one line and status 2, at once.
DISPLAY=:987 timeout 10 "$bin" --store "$tmp/store3" >"$tmp/out" 2>"$tmp/err"
status=$?
[ $status -eq 2 ] || fail "dead display: exit status $status"
[ "$(wc -l <"$tmp/err")" -eq 1 ] && grep -q 'DISPLAY=:987' "$tmp/err" || fail "dead display: not one clear line"
[ ! -s "$tmp/out" ] || fail "dead display: printed on stdout"
echo "window: ok"

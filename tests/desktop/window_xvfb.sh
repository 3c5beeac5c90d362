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
# F11 makes the window fill the screen, Alt+Enter gives it its size back;
# the shots taken meanwhile have the window's size in pixels. The keys go
# through the X server as a player's would, to a window that an ordinary
# window manager looks after.
if command -v xdotool >/dev/null && command -v openbox >/dev/null; then
  printf 'wait 1\nshot windowed.png\nwait 3\nshot full.png\nwait 3\nshot back.png\n' >"$tmp/keys.txt"
  cat >"$tmp/keys.sh" <<KEYS
openbox >/dev/null 2>&1 &
sleep 1
"$bin" --size 960x540 --seed 1 --store "$tmp/store4" --script "$tmp/keys.txt" >"$tmp/out" 2>"$tmp/err" &
game=\$!
# Each key once the shot before it is written: game time never runs ahead
# of the clock, so the key is in well before the next shot.
for shot in windowed full; do
  while [ ! -s "$tmp/\$shot.png" ] && kill -0 \$game 2>/dev/null; do sleep 0.1; done
  sleep 0.3
  [ \$shot = windowed ] && xdotool search --name '^Quillmere\$' >"$tmp/titled"
  [ \$shot = windowed ] && xdotool key F11 || xdotool key alt+Return
done
wait \$game
KEYS
  SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" bash "$tmp/keys.sh" ||
    fail "fullscreen keys: exit status $?"
  sizes=$(cd "$tmp" && for f in windowed full back; do
    [ -f $f.png ] && od -An -tu1 -j16 -N8 $f.png | awk '{printf "%dx%d ", $3*256+$4, $7*256+$8}'
  done)
  [ "$sizes" = "960x540 1280x720 960x540 " ] || fail "fullscreen keys: window sizes $sizes"
  [ -s "$tmp/titled" ] || fail "no window titled Quillmere"
else
  echo "window: xdotool or openbox not installed; fullscreen keys not tried"
fi
echo "window: ok"

#!/usr/bin/env bash
# The whole game at a glance: every scene the program opens by name, and the
# menus' popups, on the four window shapes a player meets (4:3, 16:9, 20:9
# and a 5:4 monitor), shot a few seconds in and laid out on one sheet: a row
# a scene, a column a shape. The full-size shots stay beside the sheet.
#
#   art/contact_sheet.sh [OUT]
#
# OUT defaults to build/contact-sheet/ of the source tree; the program is
# build/platform/quillmere unless QUILLMERE names another. Installs the art
# tools it uses (ImageMagick) when they are missing.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/.." && pwd)
OUT=$(realpath -m "${1:-$ROOT/build/contact-sheet}")
BIN=$(realpath "${QUILLMERE:-$ROOT/build/platform/quillmere}")
SHAPES=(1024x768 1366x768 1707x768 1280x1024)
# The sheet's cells, so a tall shape and a wide one read at the same height.
CELL=420x260

bash "$ROOT/scripts/deps.sh" --art

[ -x "$BIN" ] || { echo "contact sheet: no program at $BIN (build it first)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$OUT"
rm -f "$OUT"/*.png
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The program's own list, from its answer to a name it does not know (which
# it refuses with status 2).
names=$({ "$BIN" --headless --scene '?' --store "$WORK/names" 2>&1 >/dev/null || true; } |
    sed -n 's/.*valid names are //p' | tr -d ',')
[ -n "$names" ] || { echo "contact sheet: the program listed no scenes" >&2; exit 1; }

# A row: its label, the scene to open and what to do there before the shot.
# The popups are reached by input: the title's language button stands 81
# points left of the window's right edge, the picker's back dialog comes
# from the back key with the desktop host drawing it.
rows=()
for name in $names; do rows+=("$name|$name|--host script|"); done
rows+=("Mainscreen+language|Mainscreen|--host script|language")
rows+=("LevelScreen+back|LevelScreen|--host desktop|back")

shoot() { # ROW SHAPE
    local label scene host action
    IFS='|' read -r label scene host action <<<"$1"
    local shot="$OUT/$label@$2.png" w=${2%x*} h=${2#*x}
    # The window's width in points, as the game lays it out.
    local W=$(((w * 768 + h - 1) / h))
    [ "$W" -ge 1024 ] || W=1024
    case "$action" in
    language) action="tap $((W - 81)) 250" ;;
    esac
    {
        echo "wait 2.5"
        [ -n "$action" ] && printf '%s\nwait 2.5\n' "$action"
        echo "shot $shot"
    } >"$WORK/$label@$2.txt"
    # shellcheck disable=SC2086
    "$BIN" --headless --size "$2" --seed 1 --store "$WORK/$label@$2.store" --scene "$scene" $host \
        --script "$WORK/$label@$2.txt" >/dev/null 2>"$WORK/$label@$2.err" ||
        { echo "contact sheet: $label at $2 failed: $(head -1 "$WORK/$label@$2.err")" >&2; return 1; }
}
export -f shoot
export OUT WORK BIN

jobs=()
for row in "${rows[@]}"; do
    for shape in "${SHAPES[@]}"; do jobs+=("$row" "$shape"); done
done
printf '%s\0' "${jobs[@]}" | xargs -0 -n 2 -P "${JOBS:-4}" bash -c 'shoot "$0" "$1"'

tiles=()
for row in "${rows[@]}"; do
    label=${row%%|*}
    for shape in "${SHAPES[@]}"; do tiles+=(-label "$label  $shape" "$OUT/$label@$shape.png"); done
done
/usr/bin/montage -font DejaVu-Sans -pointsize 14 -background '#202020' -fill white \
    "${tiles[@]}" -tile "${#SHAPES[@]}x" -geometry "$CELL+6+6" -quality 85 "$OUT/sheet.jpg"
echo "contact sheet: $OUT/sheet.jpg (${#rows[@]} rows, ${#SHAPES[@]} shapes)"

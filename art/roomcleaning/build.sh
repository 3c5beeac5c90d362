#!/usr/bin/env bash
# Renders the room cleaning images into the folder given as $1 (default:
# assets/). The whole room is one SVG canvas (svg/room.svg, written by
# gen_svg.py) with each sprite drawn where the game puts it; every sprite is
# cut out of it around its own position (svg/sprites.txt), so the dirt lies
# on what it dirties and each object on its place on any window width.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=${1:-$HERE/../../assets}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
. "$HERE/../common/palette.sh"
. "$HERE/../common/render.sh"

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
palette_sed "$HERE/svg/room.svg" >"$TMP/room.svg"

# cut LAYER FILE CX CY W H: the layer alone, cropped to W x H around (CX, CY).
cut() {
    local x0=$(($3 - $5 / 2)) y0=$(($4 - $6 / 2))
    sed -e "s|viewBox=\"0 0 1792 768\" width=\"1792\" height=\"768\"|viewBox=\"$x0 $y0 $5 $6\" width=\"$5\" height=\"$6\"|" \
        -e "s|/\*SHOW\*/|.layer{display:none} #$1{display:inline}|" "$TMP/room.svg" >"$TMP/cut.svg"
    rsvg-convert -f png -o "$OUT/$2" "$TMP/cut.svg"
}

while read -r id file cx cy w h; do
    case $id in '#'* | '') continue ;; esac
    cut "$id" "$file" "$cx" "$cy" "$w" "$h"
done <"$HERE/svg/sprites.txt"

# The background is wider than 4:3 so that wide phones see no edge; centred
# on the window, its middle 1024 points are the 4:3 view.
sed -e "s|/\*SHOW\*/|.layer{display:none} #bg{display:inline}|" "$TMP/room.svg" >"$TMP/bg.svg"
rsvg-convert -f png -o "$TMP/bg.png" "$TMP/bg.svg"
/usr/bin/convert "$TMP/bg.png" -background white -flatten -quality 90 "$OUT/PrincessRoomCleaning_View_bg.jpg"

# A look at the whole room as it opens, for checking by eye (not an asset).
if [ -n "${ROOM_PREVIEW:-}" ]; then
    sed -e "s|/\*SHOW\*/|#Mop,#MirrorSpray,#Wiper,#Remover,#TermiteSpray,#DustRemover,#Basket,#BasketTop,#TableLamp{display:none}|" \
        "$TMP/room.svg" >"$TMP/all.svg"
    rsvg-convert -f png -o "$ROOM_PREVIEW" "$TMP/all.svg"
fi

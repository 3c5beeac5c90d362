#!/usr/bin/env bash
# Renders the horse care images into the folder given as $1 (default:
# assets/). The sources in svg/ are written by gen_svg.py; each is drawn in
# the shared window frame (or, for tools, round its own origin), and is cut
# here on a canvas centred exactly on the point where the game places it.
# The canvas is as large as the drawing reaches from that point, in even
# sizes, so every overlay of the horse lines up with the horse.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(realpath -m "${1:-$HERE/../../assets}")
mkdir -p "$OUT"
. "$HERE/../common/palette.sh"
. "$HERE/../common/render.sh"

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# render SRC VIEWBOX W H OUT.png
render() {
    sed -e "s|@VIEWBOX@|$2|" -e "s|@W@|$3|" -e "s|@H@|$4|" "$1" >"$TMP/vb.svg"
    svg_png "$TMP/vb.svg" "$5"
}

# sprite NAME CX CY — CX, CY: where the game puts the sprite, in the SVG
# frame (window points, y down; 0 0 for tools drawn round their origin).
sprite() {
    local name=$1 cx=$2 cy=$3 fx=-600 fy=-500 fw=2224 fh=1768
    render "$HERE/svg/$name.svg" "$fx $fy $fw $fh" "$fw" "$fh" "$TMP/full.png"
    # The drawing's extent in the full frame, then its reach from (cx, cy).
    local geom w h x y
    geom=$(/usr/bin/convert "$TMP/full.png" -format "%@" info:)
    read -r w h x y <<<"$(echo "$geom" | tr 'x+' '  ')"
    local left=$((cx - (x + fx))) right=$((x + fx + w - cx)) up=$((cy - (y + fy))) down=$((y + fy + h - cy))
    local hw=$((left > right ? left : right)) hh=$((up > down ? up : down))
    hw=$((hw + 2)); hh=$((hh + 2))
    render "$HERE/svg/$name.svg" "$((cx - hw)) $((cy - hh)) $((2 * hw)) $((2 * hh))" $((2 * hw)) $((2 * hh)) \
        "$OUT/PrincessHourseCare_View_$name.png"
}

# The horse and its overlays, each at its own place on the horse's frame.
sprite Character 467 397
sprite CharacterEyeOPEN 646 178
sprite CharacterEyeClose 646 178
sprite CharacterEyeHappy 646 178
sprite Character_Dust 541 455
sprite Character-Dust-2 507 512
sprite Character_Pandda 470 408
sprite Character_Water 542 453
sprite Character_SoapFin 456 394

# The stable's dirt, webs and grass, and the cart.
sprite Gadi 157 551
sprite FloorDust 512 669
sprite WallDust 529 420
sprite SpiderWeb_1 598 201
sprite SpiderWeb_2 948 324
sprite SpiderWeb_3 178 328
sprite SpiderWeb_4 481 502
sprite Grass_1 273 678
sprite Grass_2 545 683
sprite Grass_3 726 678

# Loose pieces and tools, drawn round their own origin.
for name in Hint Gobar GobarPicker FloorCleaner SpiderWebCleaner WallDust_Cleaner GrassBori \
    Character_Pandda_Remover Character_Dust_Remover Character_Cleaner WaterBalti Towel; do
    sprite "$name" 0 0
done

# The background is wider than 4:3 so that wide phones see no edge; the game
# centres it on the window, the 4:3 view is its middle 1024 points.
sed -e "s|@VIEWBOX@|-384 0 1792 768|" -e "s|@W@|1792|" -e "s|@H@|768|" "$HERE/svg/BG.svg" >"$TMP/bg.svg"
svg_jpg "$TMP/bg.svg" "$OUT/PrincessHourseCare_View_BG.jpg"

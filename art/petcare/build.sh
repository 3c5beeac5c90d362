#!/bin/sh
# Renders the pet care images into the folder given as $1 (default: assets/).
# Every sprite is cut out of a shared SVG frame around the point where the
# game places it, so overlays of the pet line up with it on any window width.
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=${1:-$HERE/../../assets}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
SVG=$HERE/svg

if [ -f "$HERE/../common/palette.sh" ]; then
    . "$HERE/../common/palette.sh"
fi
# Fallbacks keep the folder buildable on its own.
: "${PAL_PINK:=#ff7eb6}" "${PAL_PINK_LIGHT:=#ffc2dc}" "${PAL_PINK_DARK:=#d94f8c}" "${PAL_ROSE:=#ff5d8f}"
: "${PAL_PURPLE:=#a66cff}" "${PAL_PURPLE_LIGHT:=#d7c2ff}" "${PAL_PURPLE_DARK:=#6b3fc7}"
: "${PAL_SKY:=#7fd3ff}" "${PAL_SKY_LIGHT:=#c9eeff}" "${PAL_SKY_DARK:=#3a9bd9}" "${PAL_MINT:=#7ee0b8}"
: "${PAL_GREEN:=#5cc46a}" "${PAL_GREEN_DARK:=#2f8f45}" "${PAL_YELLOW:=#ffd84d}" "${PAL_GOLD:=#f5b82e}"
: "${PAL_GOLD_DARK:=#c98a12}" "${PAL_ORANGE:=#ff9f45}" "${PAL_RED:=#ff5a5a}" "${PAL_BROWN:=#a8704a}"
: "${PAL_BROWN_DARK:=#6e4327}" "${PAL_SKIN:=#ffd9bf}" "${PAL_SKIN_SHADE:=#f4b899}" "${PAL_HAIR:=#ffcf5a}"
: "${PAL_HAIR_SHADE:=#e0a53a}" "${PAL_CREAM:=#fff6e8}" "${PAL_WHITE:=#ffffff}" "${PAL_OUTLINE:=#7a3e6a}"
: "${PAL_SHADOW:=#5a2d50}" "${PAL_BLACK:=#000000}" "${PAL_STROKE:=5}"
VARS=$(grep -o '{PAL_[A-Z_]*' "$0" | tr -d '{' | sort -u)
for v in $VARS; do export "$v"; done
SUBST=$(for v in $VARS; do printf '${%s} ' "$v"; done)

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
for f in "$SVG"/*.svg; do
    envsubst "$SUBST" <"$f" >"$TMP/$(basename "$f")"
done

# cut SRC ID NAME CX CY W H — CX, CY: centre in the SVG frame (y down).
cut() {
    x0=$(($4 - $6 / 2)); y0=$(($5 - $7 / 2))
    sed -e "s|viewBox=\"0 0 [0-9]* [0-9]*\" width=\"[0-9]*\" height=\"[0-9]*\"|viewBox=\"$x0 $y0 $6 $7\" width=\"$6\" height=\"$7\"|" \
        -e "s|/\*SHOW\*/|.layer{display:none} #$2{display:inline}|" "$TMP/$1" >"$TMP/cut.svg"
    rsvg-convert "$TMP/cut.svg" -o "$OUT/$3"
}

# pet SVG_ID DX GAME_Y W H — a pet sprite the game puts at (W/2 + DX, GAME_Y).
pet() {
    cut pet.svg "$1" "PrincessPetCare_View_$1.png" $((512 + $2)) $((768 - $3)) "$4" "$5"
}

# The pet and its full-size overlays (one canvas size, so they stack).
pet Character 189 400 520 640
pet Character_Hair 189 400 520 640
pet Dust 194 402 520 640
pet CharacterWater 194 402 520 640
pet CharacterSoap 190 401 520 640
pet Pandda 187 409 520 640
for k in 0 1 2 3 4 5; do pet EyeAnim_$k 198 560 240 110; done
pet EyeHappy 198 560 240 110

# Wounds and patches share a canvas and a centre: a patch covers its wound.
set -- 38 657  195 611  79 421  302 410  253 306  104 205  243 173
i=1
while [ $# -gt 0 ]; do
    pet Injury_$i "$1" "$2" 104 104
    pet Character_BandAid_$i "$1" "$2" 104 104
    i=$((i + 1)); shift 2
done
set -- 48 669  205 620  91 433  290 425  116 214  245 318  228 189
i=1
while [ $# -gt 0 ]; do
    pet Kach_$i "$1" "$2" 64 64
    i=$((i + 1)); shift 2
done

# Claw states, each centred where the game puts it.
pet NailLayer 183 327 440 320
pet BigNail 188 236 440 200
pet smallNail 187 244 440 200
pet NailDust 185 244 440 200
pet WhiteNail 183 245 440 200

# Tools and the other loose sprites: one sheet, one cell per sprite.
tool() { cut tools.svg "$1" "$2" "$3" "$4" "$5" "$6"; }
tool Plate PrincessPetCare_View_Kach_Chipiyo_Plate.png 150 100 300 150
tool Tweezers PrincessPetCare_View_Kach_Chipiyo.png 400 100 160 160
tool Rake PrincessPetCare_View_Pandda_Remover.png 600 100 140 140
tool Soap PrincessPetCare_View_Soap.png 800 100 140 110
tool Shower PrincessPetCare_View_Shower.png 1000 100 150 150
tool Jet PrincessPetCare_View_ShowerWater.png 150 350 200 180
tool Towel PrincessPetCare_View_Towel.png 400 350 150 120
tool Trimmer PrincessPetCare_View_Trimmer.png 600 350 100 160
tool BandAidTool PrincessPetCare_View_BandAid.png 800 350 110 60
tool Scissor PrincessPetCare_View_Scissor_open.png 1000 350 120 170
tool Rubber PrincessPetCare_View_NailRubber.png 150 600 130 90
tool Shaper PrincessPetCare_View_NailShaper.png 400 600 150 150
tool Probe Pimpal.png 600 600 100 100
tool Brush fire.png 800 600 50 50

# The background is wider than 4:3 so that wide phones see no edge; it is
# centred on the window, the 4:3 view is its middle 1024 points.
sed 's|/\*SHOW\*/||' "$TMP/bg.svg" >"$TMP/bg_all.svg"
rsvg-convert "$TMP/bg_all.svg" -o "$TMP/bg.png"
/usr/bin/convert "$TMP/bg.png" -background white -flatten -quality 90 "$OUT/PrincessPetCare_View_BG.jpg"

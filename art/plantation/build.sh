#!/usr/bin/env bash
# Renders the plantation's pictures into the folder given as $1 (default:
# the repo's assets/). Every sprite is cut out of svg/garden.svg, the whole
# scene on one canvas in window points, around the point where the game puts
# it (cuts.txt), so the garden's layers line up on any window width.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(realpath -m "${1:-$HERE/../../assets}")
mkdir -p "$OUT"
. "$HERE/../common/palette.sh"
. "$HERE/../common/render.sh"

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
palette_sed "$HERE/svg/garden.svg" >"$TMP/garden.svg"

while read -r layer file x0 y0 w h; do
    case "$layer" in "#"* | "") continue ;; esac
    sed -e "s|viewBox=\"0 0 [0-9]* [0-9]*\" width=\"[0-9]*\" height=\"[0-9]*\"|viewBox=\"$x0 $y0 $w $h\" width=\"$w\" height=\"$h\"|" \
        -e "s|/\*SHOW\*/|.layer{display:none} #$layer{display:inline}|" "$TMP/garden.svg" >"$TMP/cut.svg"
    rsvg-convert "$TMP/cut.svg" -o "$OUT/$file"
done <"$HERE/cuts.txt"

# The background is wider than 4:3 (1792 points) and drawn centred, so wide
# windows see more lawn, never an edge.
svg_jpg "$HERE/svg/bg.svg" "$OUT/Plantation_View_BG.jpg"

# A look at the whole garden at once, for whoever edits the shapes.
if [ "${PLANTATION_PREVIEW:-}" != "" ]; then
    sed 's|/\*SHOW\*/||' "$TMP/garden.svg" >"$TMP/all.svg"
    rsvg-convert "$TMP/all.svg" -o "$PLANTATION_PREVIEW"
fi
echo "plantation: done"

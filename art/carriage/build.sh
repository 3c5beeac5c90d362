#!/usr/bin/env bash
# Renders the carriage scene's pictures into the folder given as $1 (default:
# assets/). gen_svg.py writes the sources, each cut out of one window-sized
# drawing around the point where the game places the sprite.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(realpath -m "${1:-$HERE/../../assets}")
mkdir -p "$OUT"
. "$HERE/../common/palette.sh"
. "$HERE/../common/render.sh"

python3 "$HERE/gen_svg.py" "$HERE/svg"
for f in "$HERE"/svg/*.svg; do
    svg_png "$f" "$OUT/$(basename "$f" .svg).png"
done

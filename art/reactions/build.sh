#!/usr/bin/env bash
# Renders the pictures the care activities share for a moment of delight (a
# heart floating up from a happy animal, a sparkle on something just made
# clean) into the folder given as $1 (default: assets/). Each is drawn round
# its own centre, which is where the game puts it.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(realpath -m "${1:-$HERE/../../assets}")
mkdir -p "$OUT"
. "$HERE/../common/palette.sh"
. "$HERE/../common/render.sh"

for f in "$HERE"/svg/*.svg; do
    svg_png "$f" "$OUT/$(basename "$f" .svg).png"
done

#!/usr/bin/env bash
# Particle textures (SVG -> PNG) and the emitter files (.plist) of the
# celebration bursts, the balloons, the sparkling menu backgrounds and the
# tool effects, written into the assets folder ($1, default the repo's assets/).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(realpath -m "${1:-$HERE/../../assets}")
mkdir -p "$OUT"
. "$HERE/../common/palette.sh"
. "$HERE/../common/render.sh"

for f in "$HERE"/svg/*.svg; do
    svg_png "$f" "$OUT/$(basename "$f" .svg).png"
done

# The emitters are written by emitters.sh; each file is kept in this folder
# too, so a change shows up in review as a plain text diff.
. "$HERE/emitters.sh"
make_emitters "$HERE/plist"
cp "$HERE"/plist/*.plist "$OUT/"
echo "particles: done"

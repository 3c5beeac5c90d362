#!/usr/bin/env bash
# Renders the dress-up scenes' pictures (make-up, princess dress-up, carriage
# decoration) into the assets folder ($1, default the repo's assets/).
# gen_svg.py writes the SVG sources into a work folder; each is rendered
# through the common pipeline, four at a time.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(realpath -m "${1:-$HERE/../../assets}")
mkdir -p "$OUT"
SVG=$(mktemp -d)
trap 'rm -rf "$SVG"' EXIT

python3 "$HERE/gen_svg.py" "$SVG"

render_one() {
    . "$HERE/../common/palette.sh"
    . "$HERE/../common/render.sh"
    local name
    name=$(basename "$1" .svg)
    case "$name" in
        *_BG | *_Bg) svg_jpg "$1" "$OUT/$name.jpg" ;;
        *) svg_png "$1" "$OUT/$name.png" ;;
    esac
}
export -f render_one
export HERE OUT
find "$SVG" -name '*.svg' -print0 | xargs -0 -P 4 -n 1 bash -c 'render_one "$1"' _
echo "dressup: done"

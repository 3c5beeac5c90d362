#!/usr/bin/env bash
# Renders the dress-up scenes' pictures (make-up, princess dress-up, carriage
# decoration) into the assets folder ($1, default the repo's assets/).
# gen_svg.py writes the SVG sources into a work folder; each is rendered
# through the common pipeline, four at a time. The pictures the game places
# at a point (the characters, the applied items) come out of a wide canvas
# and are cut to the smallest one still centred on that point.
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

# crop_centred FILE: the painted part plus a 2-point ring, symmetric about
# the canvas centre, so the picture's centre stays its anchor.
crop_centred() {
    local f=$OUT/$1 w h bw bh bx by hw hh
    read -r w h bw bh bx by < <(identify -format '%w %h %@\n' "$f" | tr 'x+' '  ')
    hw=$(( (w / 2 - bx) > (bx + bw - w / 2) ? (w / 2 - bx) : (bx + bw - w / 2) ))
    hh=$(( (h / 2 - by) > (by + bh - h / 2) ? (h / 2 - by) : (by + bh - h / 2) ))
    hw=$((hw + 2)); hh=$((hh + 2))
    /usr/bin/convert "$f" -crop "$((2 * hw))x$((2 * hh))+$((w / 2 - hw))+$((h / 2 - hh))" +repage "$f"
}
export -f render_one crop_centred
export HERE OUT
find "$SVG" -name '*.svg' -print0 | xargs -0 -P 4 -n 1 bash -c 'render_one "$1"' _
tr '\n' '\0' <"$SVG/centred.list" | xargs -0 -P 4 -n 1 bash -c 'crop_centred "$1"' _
echo "dressup: done"

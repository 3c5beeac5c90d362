#!/usr/bin/env bash
# Renders the title screen, language popup, activity picker and settings
# panel pictures into the assets folder ($1, default the repo's assets/).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(realpath -m "${1:-$HERE/../../assets}")
mkdir -p "$OUT"
. "$HERE/../common/palette.sh"
. "$HERE/../common/render.sh"
SVG=$(mktemp -d)
trap 'rm -rf "$SVG"' EXIT

. "$HERE/buttons.sh"
make_buttons
. "$HERE/texts.sh"
make_texts
. "$HERE/picker.sh"
make_picker

# Hand-drawn sources first, generated ones after.
for f in "$HERE"/svg/*.svg "$SVG"/*.svg; do
    [ -e "$f" ] || continue
    name=$(basename "$f" .svg)
    case "$name" in
        *_Bg|*_BG) svg_jpg "$f" "$OUT/$name.jpg" ;;
        *) svg_png "$f" "$OUT/$name.png" ;;
    esac
done
echo "menus: done"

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

# The page's home-screen icons: the window icon at the sizes tablets ask
# for, kept beside the page rather than among the files the game loads.
ICONS="$HERE/../../platform/web/icons"
mkdir -p "$ICONS"
for size in 180 192 512; do
    round_button "Page_Icon_$size" "$size" "$PAL_PINK_LIGHT" "$PAL_PURPLE" "$ICON_CROWN"
    svg_png "$SVG/Page_Icon_$size.svg" "$ICONS/icon-$size.png"
done
python3 "$HERE/../common/png_settle.py" "$ICONS"/*.png
echo "menus: done"

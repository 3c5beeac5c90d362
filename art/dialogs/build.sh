#!/usr/bin/env bash
# Renders the desktop host's dialogs (yes/no, rate prompt, rewarded show,
# notices) into the assets folder ($1, default the repo's assets/).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(realpath -m "${1:-$HERE/../../assets}")
mkdir -p "$OUT"
. "$HERE/../common/palette.sh"
. "$HERE/../common/render.sh"
SVG=$(mktemp -d)
trap 'rm -rf "$SVG"' EXIT

# The round buttons share the menus' template and icons, so the dialogs'
# buttons look like every other button of the game.
. "$HERE/../menus/buttons.sh"
ICON_TICK='<g fill="none" stroke="@PAL_OUTLINE@" stroke-width="15"><path d="M28,49 L44,64 L73,31"/></g>
<g fill="none" stroke="#ffffff" stroke-width="9"><path d="M28,49 L44,64 L73,31"/></g>'
round_button Host_Yes 160 "$PAL_MINT" "$PAL_GREEN_DARK" "$ICON_TICK"
round_button Host_No 160 "#ffb3b3" "$PAL_RED" "$ICON_CLOSE"
round_button Host_Close 100 "#ffb3b3" "$PAL_RED" "$ICON_CLOSE"
round_button Host_Share 120 "$PAL_SKY_LIGHT" "$PAL_SKY_DARK" "$ICON_SHARE"
round_button Host_More 120 "$PAL_PINK_LIGHT" "$PAL_PINK_DARK" "$ICON_MORE"

for f in "$HERE"/svg/*.svg "$SVG"/*.svg; do
    svg_png "$f" "$OUT/$(basename "$f" .svg).png"
done
echo "dialogs: done"

# Helpers shared by the art build scripts. Source after palette.sh.
ART_COMMON=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
#
# Sources may write palette colours as @PAL_NAME@; they are filled in from
# palette.sh before rendering, so a colour changes in one place only.
# A line <!--COMMON-DEFS--> is replaced by defs.svg (shadow, gloss, skin...).

# palette_sed FILE: print FILE with every @PAL_X@ replaced by its value.
palette_sed() {
    local expr="" name
    for name in $(set | sed -n 's/^\(PAL_[A-Z_]*\)=.*/\1/p'); do
        expr="$expr -e s|@${name}@|${!name}|g"
    done
    # shellcheck disable=SC2086
    sed -e "/<!--COMMON-DEFS-->/{r $ART_COMMON/defs.svg" -e "d}" "$1" | sed $expr
}

# svg_png SRC.svg OUT.png: render at the SVG's own size (1 SVG unit = 1 point).
svg_png() {
    local tmp
    tmp=$(mktemp --suffix=.svg)
    palette_sed "$1" >"$tmp"
    rsvg-convert -f png -o "$2" "$tmp"
    rm -f "$tmp"
}

# svg_jpg SRC.svg OUT.jpg: backgrounds are opaque, so JPEG keeps them small.
svg_jpg() {
    local tmp
    tmp=$(mktemp --suffix=.png)
    svg_png "$1" "$tmp"
    /usr/bin/convert "$tmp" -background white -flatten -quality 90 "$2"
    rm -f "$tmp"
}

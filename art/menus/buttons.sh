# Round, glossy buttons of the menus and settings panels. Sourced by build.sh,
# which has set $SVG (work folder for generated sources).
#
# Every button is drawn on a 100-unit square and rendered at its own pixel
# size, so all of them share one look whatever their size.

# round_button NAME SIZE LIGHT DARK ICON
round_button() {
    local name=$1 size=$2 light=$3 dark=$4 icon=$5
    cat >"$SVG/$name.svg" <<SVGEOF
<svg xmlns="http://www.w3.org/2000/svg" width="$size" height="$size" viewBox="0 0 100 100">
<!--COMMON-DEFS-->
<defs>
  <radialGradient id="face" cx="0.4" cy="0.3" r="0.8">
    <stop offset="0" stop-color="$light"/>
    <stop offset="1" stop-color="$dark"/>
  </radialGradient>
</defs>
<g filter="url(#shadow)">
  <circle cx="50" cy="47" r="44" fill="#ffffff"/>
  <circle cx="50" cy="47" r="44" fill="none" stroke="@PAL_OUTLINE@" stroke-width="3"/>
  <circle cx="50" cy="47" r="38" fill="url(#face)"/>
  <ellipse cx="50" cy="30" rx="28" ry="16" fill="url(#gloss)"/>
</g>
<g stroke-linejoin="round" stroke-linecap="round">
$icon
</g>
</svg>
SVGEOF
}

# Icons: white shapes with a dark rounded outline, centred on (50, 47).
ICON_GEAR='<g transform="translate(50 47)" fill="#ffffff" stroke="@PAL_OUTLINE@" stroke-width="3" paint-order="stroke">
  <path d="M-5,-27 h10 l2,7 a21,21 0 0 1 6,3 l7,-3 l7,7 l-3,7 a21,21 0 0 1 3,6 l7,2 v10 l-7,2 a21,21 0 0 1 -3,6 l3,7 l-7,7 l-7,-3 a21,21 0 0 1 -6,3 l-2,7 h-10 l-2,-7 a21,21 0 0 1 -6,-3 l-7,3 l-7,-7 l3,-7 a21,21 0 0 1 -3,-6 l-7,-2 v-10 l7,-2 a21,21 0 0 1 3,-6 l-3,-7 l7,-7 l7,3 a21,21 0 0 1 6,-3 z"/>
  <circle r="8" fill="@PAL_PURPLE@"/>
</g>'
ICON_STAR='<path transform="translate(50 49)" fill="@PAL_YELLOW@" stroke="@PAL_OUTLINE@" stroke-width="3"
  d="M0,-26 L7.6,-10.5 L24.7,-8 L12.4,4 L15.3,21 L0,13 L-15.3,21 L-12.4,4 L-24.7,-8 L-7.6,-10.5 Z"/>
<path transform="translate(50 49)" fill="@PAL_RED@" d="M0,-2 c-3,-6 -11,-3 -8,3 c2,4 8,8 8,8 c0,0 6,-4 8,-8 c3,-6 -5,-9 -8,-3 z"/>'
ICON_SPEAKER='<path fill="#ffffff" stroke="@PAL_OUTLINE@" stroke-width="3" d="M24,38 h10 l14,-12 v42 l-14,-12 h-10 z"/>'
ICON_WAVES='<g fill="none" stroke="#ffffff" stroke-width="5"><path d="M56,38 q6,9 0,18"/><path d="M64,31 q11,16 0,32"/></g>'
ICON_MUTE='<g stroke="@PAL_RED@" stroke-width="6"><path d="M57,36 l18,22"/><path d="M75,36 l-18,22"/></g>'
ICON_SHARE='<g stroke="#ffffff" stroke-width="6"><path d="M36,47 L63,32"/><path d="M36,47 L63,62"/></g>
<g fill="#ffffff" stroke="@PAL_OUTLINE@" stroke-width="3"><circle cx="34" cy="47" r="9"/><circle cx="65" cy="31" r="9"/><circle cx="65" cy="63" r="9"/></g>'
ICON_MORE='<g fill="#ffffff" stroke="@PAL_OUTLINE@" stroke-width="3">
  <rect x="27" y="24" width="20" height="20" rx="6"/><rect x="53" y="24" width="20" height="20" rx="6" fill="@PAL_YELLOW@"/>
  <rect x="27" y="50" width="20" height="20" rx="6" fill="@PAL_MINT@"/><rect x="53" y="50" width="20" height="20" rx="6"/></g>'
ICON_HOUSE='<g stroke="@PAL_OUTLINE@" stroke-width="3">
  <path fill="#ffffff" d="M50,20 L78,44 h-8 v24 h-40 v-24 h-8 z"/>
  <rect x="44" y="50" width="12" height="18" rx="4" fill="@PAL_PINK@"/></g>'
ICON_CLOSE='<g stroke="@PAL_OUTLINE@" stroke-width="15"><path d="M32,29 L68,65"/><path d="M68,29 L32,65"/></g>
<g stroke="#ffffff" stroke-width="9"><path d="M32,29 L68,65"/><path d="M68,29 L32,65"/></g>'
ICON_PLAY='<path fill="#ffffff" stroke="@PAL_OUTLINE@" stroke-width="3" d="M40,26 Q36,24 36,29 V65 Q36,70 40,68 L70,50 Q74,47 70,44 Z"/>'
ICON_GLOBE='<g stroke="@PAL_OUTLINE@" stroke-width="3">
  <circle cx="44" cy="50" r="22" fill="@PAL_SKY_LIGHT@"/>
  <path fill="@PAL_GREEN@" d="M30,38 q8,-6 14,0 q-2,8 -10,10 q-4,-4 -4,-10 z M46,56 q10,-4 14,4 q-6,10 -14,10 q-3,-6 0,-14 z"/>
  <path fill="none" d="M22,50 h44 M44,28 q-12,22 0,44 q12,-22 0,-44"/>
  <path fill="#ffffff" d="M56,18 h24 a6,6 0 0 1 6,6 v14 a6,6 0 0 1 -6,6 h-10 l-8,7 v-7 h-6 a6,6 0 0 1 -6,-6 v-14 a6,6 0 0 1 6,-6 z"/>
  <text x="68" y="38" font-family="Noto Sans CJK SC" font-weight="bold" font-size="17" text-anchor="middle" fill="@PAL_PINK_DARK@" stroke="none">A文</text>
</g>'
ICON_CROWN='<g stroke="@PAL_OUTLINE@" stroke-width="3">
  <path fill="url(#gold)" d="M24,64 L20,30 L36,44 L50,22 L64,44 L80,30 L76,64 Z"/>
  <rect x="24" y="62" width="52" height="10" rx="4" fill="@PAL_GOLD@"/>
  <circle cx="50" cy="50" r="6" fill="@PAL_ROSE@"/><circle cx="20" cy="30" r="4" fill="@PAL_PINK@"/>
  <circle cx="50" cy="22" r="4" fill="@PAL_PINK@"/><circle cx="80" cy="30" r="4" fill="@PAL_PINK@"/></g>'

make_buttons() {
    round_button Setting-Button 96 "$PAL_PURPLE_LIGHT" "$PAL_PURPLE_DARK" "$ICON_GEAR"
    round_button Rate-Us 96 "$PAL_PINK_LIGHT" "$PAL_ROSE" "$ICON_STAR"
    round_button Sound-On 96 "$PAL_MINT" "$PAL_GREEN_DARK" "$ICON_SPEAKER$ICON_WAVES"
    round_button Sound-Off 96 "#e6dde8" "#9a8aa0" "$ICON_SPEAKER$ICON_MUTE"
    round_button Share-Button 96 "$PAL_SKY_LIGHT" "$PAL_SKY_DARK" "$ICON_SHARE"
    round_button Setting_Share 96 "$PAL_YELLOW" "$PAL_ORANGE" "$ICON_SHARE"
    round_button More 96 "$PAL_PINK_LIGHT" "$PAL_PINK_DARK" "$ICON_MORE"
    round_button Menu-Button 96 "$PAL_SKY_LIGHT" "$PAL_PURPLE" "$ICON_HOUSE"
    round_button Home_Button 110 "$PAL_YELLOW" "$PAL_ORANGE" "$ICON_HOUSE"
    round_button Multi_Button 130 "$PAL_SKY_LIGHT" "$PAL_SKY_DARK" "$ICON_GLOBE"
    round_button PopUp_Close 90 "#ffb3b3" "$PAL_RED" "$ICON_CLOSE"
    round_button Play_Button 210 "$PAL_MINT" "$PAL_GREEN_DARK" "$ICON_PLAY"
    # The desktop window's icon.
    round_button Window_Icon 128 "$PAL_PINK_LIGHT" "$PAL_PURPLE" "$ICON_CROWN"
}

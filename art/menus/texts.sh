# Title images and language buttons. Each language is written in its own
# script with a Noto face that covers it; text is measured once at a known
# size and then set at the size that fits its box. Sourced by build.sh.

# Number, font, subtitle under the game's name, name of the language.
LANGS=(
  "1|Noto Kufi Arabic|رعاية الأميرة|العربية"
  "2|Noto Sans CJK SC|公主护理|中文"
  "3|Noto Sans|Princess Care|English"
  "4|Noto Sans|Soins de princesse|Français"
  "5|Noto Sans|Prinzessinnenpflege|Deutsch"
  "6|Noto Sans|Cura della principessa|Italiano"
  "7|Noto Sans|Cuidados de princesa|Português"
  "8|Noto Sans CJK JP|プリンセスのおせわ|日本語"
  "9|Noto Sans CJK KR|공주 돌보기|한국어"
  "10|Noto Sans|Уход за принцессой|Русский"
  "11|Noto Sans|Cuidado de princesas|Español"
)
# The game's name, the same in every language.
GAME_NAME=Quillmere

# xml_escape TEXT
xml_escape() { local s=$1; s=${s//&/&amp;}; s=${s//</&lt;}; echo "${s//>/&gt;}"; }

# ink_of TEXT FONT SIZE FORMAT: TEXT set in bold with its baseline at y = 200
# of a 3000 x 400 canvas, its ink's box printed in ImageMagick's FORMAT.
ink_of() {
    local t
    t=$(mktemp -d)
    cat >"$t/m.svg" <<SVGEOF
<svg xmlns="http://www.w3.org/2000/svg" width="3000" height="400">
<text x="1500" y="200" font-family="$2" font-weight="bold" font-size="$3" text-anchor="middle">$(xml_escape "$1")</text>
</svg>
SVGEOF
    rsvg-convert "$t/m.svg" -o "$t/m.png"
    /usr/bin/convert "$t/m.png" -trim -format "$4" info:
    rm -rf "$t"
}

# fit_size TEXT FONT MAXW MAXSIZE: font size at which TEXT is at most MAXW wide.
fit_size() {
    local w
    w=$(ink_of "$1" "$2" 100 '%w')
    awk -v w="$w" -v mw="$3" -v ms="$4" 'BEGIN { s = 100 * mw / w; if (s > ms) s = ms; printf "%.1f", s }'
}

# title_text X Y SIZE FONT TEXT: outlined, gradient-filled title lettering.
title_text() {
    local esc
    esc=$(xml_escape "$5")
    cat <<SVGEOF
<text x="$1" y="$2" font-family="$4" font-weight="bold" font-size="$3" text-anchor="middle"
  fill="none" stroke="@PAL_OUTLINE@" stroke-width="18" stroke-linejoin="round">$esc</text>
<text x="$1" y="$2" font-family="$4" font-weight="bold" font-size="$3" text-anchor="middle"
  fill="url(#letters)" stroke="#ffffff" stroke-width="8" stroke-linejoin="round" paint-order="stroke">$esc</text>
SVGEOF
}

make_title() { # make_title N FONT SUBTITLE
    local n=$1 font=$2 sub=$3 s1 s2 body
    # The outline adds about 18 points to every width.
    s1=$(fit_size "$GAME_NAME" "Noto Sans" 480 104)
    s2=$(fit_size "$sub" "$font" 440 "${SUBTITLE_MAX:-46}")
    body="$(title_text 280 138 "$s1" "Noto Sans" "$GAME_NAME")
$(title_text 280 214 "$s2" "$font" "$sub")"
    cat >"$SVG/Language_title_$n.svg" <<SVGEOF
<svg xmlns="http://www.w3.org/2000/svg" width="560" height="240" viewBox="0 0 560 240">
<!--COMMON-DEFS-->
<defs>
  <linearGradient id="letters" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="@PAL_PINK@"/><stop offset="1" stop-color="@PAL_PURPLE_DARK@"/>
  </linearGradient>
</defs>
<g filter="url(#shadow)">
  <path d="M244,44 L254,14 L268,34 L280,6 L292,34 L306,14 L316,44 Q280,36 244,44 Z" fill="url(#gold)"
    stroke="@PAL_OUTLINE@" stroke-width="4" stroke-linejoin="round"/>
  <circle cx="280" cy="24" r="5" fill="@PAL_ROSE@"/>
  <path d="M190,30 l4,8 9,1 -7,6 2,9 -8,-5 -8,5 2,-9 -7,-6 9,-1 z" fill="@PAL_YELLOW@" stroke="@PAL_OUTLINE@" stroke-width="2"/>
  <path d="M370,30 l4,8 9,1 -7,6 2,9 -8,-5 -8,5 2,-9 -7,-6 9,-1 z" fill="@PAL_YELLOW@" stroke="@PAL_OUTLINE@" stroke-width="2"/>
$body
</g>
</svg>
SVGEOF
}

LANG_COLOURS=("$PAL_PINK" "$PAL_SKY" "$PAL_PURPLE" "$PAL_MINT" "$PAL_ORANGE" "$PAL_ROSE"
              "$PAL_GREEN" "$PAL_PINK_DARK" "$PAL_SKY_DARK" "$PAL_PURPLE_DARK" "$PAL_GOLD")

# ink_baseline TEXT FONT SIZE MIDY: the baseline that puts the middle of the
# letters' ink at MIDY. A font's own middle (its ascent and descent) sits
# well above the ink of most scripts, so the text is drawn and measured.
ink_baseline() {
    local h y
    read -r h y <<<"$(ink_of "$1" "$2" "$3" '%h %Y')"
    awk -v h="$h" -v y="${y#+}" -v m="$4" 'BEGIN { printf "%.1f", m + 200 - (y + h / 2) }'
}

make_language_button() { # N FONT NAME
    local n=$1 font=$2 name=$3 s c base
    c=${LANG_COLOURS[$((n - 1))]}
    s=$(fit_size "$name" "$font" 220 58)
    # The middle of the cream plate.
    base=$(ink_baseline "$name" "$font" "$s" 102)
    cat >"$SVG/Language_$n.svg" <<SVGEOF
<svg xmlns="http://www.w3.org/2000/svg" width="290" height="210" viewBox="0 0 290 210">
<!--COMMON-DEFS-->
<g filter="url(#shadow)">
  <rect x="10" y="10" width="270" height="184" rx="40" fill="$c" stroke="@PAL_OUTLINE@" stroke-width="5"/>
  <rect x="26" y="26" width="238" height="152" rx="28" fill="url(#creamgrad)"/>
  <ellipse cx="145" cy="46" rx="100" ry="14" fill="url(#gloss)"/>
  <circle cx="50" cy="40" r="7" fill="$c"/><circle cx="240" cy="40" r="7" fill="$c"/>
  <circle cx="50" cy="164" r="7" fill="$c"/><circle cx="240" cy="164" r="7" fill="$c"/>
</g>
<text x="145" y="$base" font-family="$font" font-weight="bold" font-size="$s" text-anchor="middle"
  fill="@PAL_OUTLINE@">$(xml_escape "$name")</text>
</svg>
SVGEOF
}

make_texts() {
    local entry n font sub name
    for entry in "${LANGS[@]}"; do
        IFS='|' read -r n font sub name <<<"$entry"
        # Kufi letters reach far above and below the line: keep them smaller.
        if [ "$n" = 1 ]; then SUBTITLE_MAX=36; else SUBTITLE_MAX=46; fi
        make_title "$n" "$font" "$sub"
        make_language_button "$n" "$font" "$name"
    done
}

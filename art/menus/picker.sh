# Activity picker buttons: round frames, each with a picture of its activity
# (children choose by picture). Same 100-unit layout as buttons.sh, at 170
# points: wide enough for a small finger, narrow enough that neighbours
# and the home button keep clear of each other. Sourced by build.sh after buttons.sh.

PIC_PET='<g stroke="@PAL_OUTLINE@" stroke-width="2.5">
  <ellipse cx="29" cy="44" rx="10" ry="18" fill="@PAL_BROWN_DARK@" transform="rotate(20 29 44)"/>
  <ellipse cx="71" cy="44" rx="10" ry="18" fill="@PAL_BROWN_DARK@" transform="rotate(-20 71 44)"/>
  <ellipse cx="50" cy="52" rx="22" ry="21" fill="#e0b08a"/>
  <ellipse cx="50" cy="62" rx="12" ry="9" fill="@PAL_CREAM@"/>
  <circle cx="42" cy="49" r="3.5" fill="@PAL_SHADOW@" stroke="none"/><circle cx="58" cy="49" r="3.5" fill="@PAL_SHADOW@" stroke="none"/>
  <ellipse cx="50" cy="58" rx="4.5" ry="3.5" fill="@PAL_SHADOW@" stroke="none"/>
  <path d="M46,64 q4,4 8,0" fill="none" stroke-width="2"/>
  <g transform="rotate(-25 57 38)"><rect x="47" y="34" width="20" height="8" rx="3" fill="@PAL_PINK_LIGHT@" stroke-width="2"/>
  <rect x="54" y="34" width="6" height="8" fill="@PAL_PINK@" stroke="none"/></g>
</g>'
PIC_PLANT='<g stroke="@PAL_OUTLINE@" stroke-width="2.5">
  <circle cx="72" cy="26" r="9" fill="@PAL_YELLOW@"/>
  <path d="M50,62 V40" stroke="@PAL_GREEN_DARK@" stroke-width="4" fill="none"/>
  <path d="M50,52 q-14,-2 -16,-12 q12,0 16,12 z" fill="@PAL_GREEN@"/>
  <path d="M50,48 q14,-2 16,-12 q-12,0 -16,12 z" fill="@PAL_GREEN@"/>
  <g fill="@PAL_PINK@"><circle cx="50" cy="30" r="6"/><circle cx="43" cy="35" r="6"/><circle cx="57" cy="35" r="6"/><circle cx="46" cy="42" r="5"/><circle cx="54" cy="42" r="5"/></g>
  <circle cx="50" cy="37" r="4" fill="@PAL_YELLOW@"/>
  <path d="M34,60 h32 l-4,18 h-24 z" fill="@PAL_ORANGE@"/>
  <rect x="31" y="57" width="38" height="8" rx="3" fill="#ffb46b"/>
  <g fill="@PAL_SKY@" stroke-width="1.5"><path d="M24,34 q-3,5 0,6 q3,-1 0,-6 z"/><path d="M28,46 q-3,5 0,6 q3,-1 0,-6 z"/></g>
</g>'
PIC_MAKEUP='<g stroke="@PAL_OUTLINE@" stroke-width="2.5">
  <circle cx="40" cy="42" r="19" fill="@PAL_GOLD@"/>
  <circle cx="40" cy="42" r="14" fill="@PAL_SKY_LIGHT@"/>
  <path d="M32,36 l8,-6" stroke="#ffffff" stroke-width="3" fill="none"/>
  <rect x="36" y="60" width="8" height="14" rx="3" fill="@PAL_GOLD@"/>
  <rect x="58" y="52" width="16" height="24" rx="3" fill="@PAL_PURPLE@"/>
  <rect x="60" y="40" width="12" height="14" fill="@PAL_GOLD@"/>
  <path d="M61,40 V28 l10,-6 V40 z" fill="@PAL_ROSE@"/>
</g>'
PIC_DRESS='<g stroke="@PAL_OUTLINE@" stroke-width="2.5">
  <path d="M42,24 q8,6 16,0 l4,4 l-4,14 l16,34 q-24,8 -48,0 l16,-34 l-4,-14 z" fill="@PAL_PINK@"/>
  <path d="M42,42 h16" stroke="@PAL_PURPLE@" stroke-width="4"/>
  <path d="M30,74 q5,-5 10,0 q5,-5 10,0 q5,-5 10,0 q5,-5 10,0" fill="none" stroke="#ffffff" stroke-width="2.5"/>
  <path d="M50,52 l2,4 4,0.5 -3,3 1,4 -4,-2 -4,2 1,-4 -3,-3 4,-0.5 z" fill="@PAL_YELLOW@" stroke-width="1"/>
</g>'
PIC_HORSE='<g stroke="@PAL_OUTLINE@" stroke-width="2.5" stroke-linejoin="round">
  <path d="M36,78 C34,60 36,44 44,34 L42,22 L50,30 C60,28 70,34 76,48 C80,56 76,64 68,62 C62,60 60,56 58,56 C56,64 58,72 62,78 Z" fill="#f2d6c0"/>
  <path d="M44,34 C36,40 30,52 30,66 C34,58 38,50 42,46 C38,56 36,66 38,74 C42,60 44,50 50,40 Z" fill="@PAL_PURPLE@"/>
  <path d="M50,30 C46,24 40,20 36,22 C40,26 44,30 46,34 Z" fill="@PAL_PURPLE@"/>
  <circle cx="60" cy="42" r="3.5" fill="@PAL_SHADOW@" stroke="none"/>
  <circle cx="72" cy="56" r="2" fill="@PAL_SHADOW@" stroke="none"/>
  <path d="M42,22 L40,14 L46,20" fill="#f2d6c0"/>
</g>'
PIC_ROOM='<g stroke="@PAL_OUTLINE@" stroke-width="2.5">
  <rect x="22" y="30" width="8" height="44" rx="3" fill="@PAL_BROWN@"/>
  <rect x="70" y="42" width="8" height="32" rx="3" fill="@PAL_BROWN@"/>
  <rect x="26" y="50" width="48" height="14" rx="4" fill="@PAL_SKY@"/>
  <path d="M44,50 q12,-8 30,0 v14 h-30 z" fill="@PAL_PINK_LIGHT@"/>
  <ellipse cx="37" cy="46" rx="8" ry="5" fill="#ffffff"/>
  <path d="M66,16 l2,6 6,0.5 -5,4 2,6 -5,-3.5 -5,3.5 2,-6 -5,-4 6,-0.5 z" fill="@PAL_YELLOW@" stroke-width="1.5"/>
  <path d="M22,26 l1.5,4 4,0.3 -3,2.6 1,4 -3.5,-2.2 -3.5,2.2 1,-4 -3,-2.6 4,-0.3 z" fill="#ffffff" stroke-width="1" transform="translate(30 -10)"/>
</g>'
PIC_CARRIAGE='<g stroke="@PAL_OUTLINE@" stroke-width="2.5">
  <path d="M26,60 C22,40 34,28 50,28 C66,28 78,40 74,60 Z" fill="@PAL_PINK@"/>
  <path d="M42,30 q8,-8 16,0" fill="none"/>
  <path d="M44,22 L46,16 L50,20 L54,16 L56,22 Z" fill="@PAL_YELLOW@" stroke-width="1.5"/>
  <rect x="40" y="38" width="20" height="14" rx="6" fill="@PAL_SKY_LIGHT@"/>
  <rect x="22" y="58" width="56" height="6" rx="3" fill="@PAL_GOLD@"/>
  <circle cx="33" cy="70" r="9" fill="#ffffff"/><circle cx="33" cy="70" r="3" fill="@PAL_GOLD@"/>
  <circle cx="67" cy="70" r="9" fill="#ffffff"/><circle cx="67" cy="70" r="3" fill="@PAL_GOLD@"/>
</g>'

make_picker() {
    round_button LevelScreen_PrincessPetCare_View 170 "$PAL_CREAM" "$PAL_SKY" "$PIC_PET"
    round_button LevelScreen_Plantation_View 170 "$PAL_CREAM" "$PAL_MINT" "$PIC_PLANT"
    round_button LevelScreen_PrincessMakeUp 170 "$PAL_CREAM" "$PAL_PINK_LIGHT" "$PIC_MAKEUP"
    round_button LevelScreen_PrincessDressUp 170 "$PAL_CREAM" "$PAL_PURPLE_LIGHT" "$PIC_DRESS"
    round_button LevelScreen_HorseCare 170 "$PAL_CREAM" "$PAL_YELLOW" "$PIC_HORSE"
    round_button LevelScreen_PrincessRoomCleaning_View 170 "$PAL_CREAM" "$PAL_PINK" "$PIC_ROOM"
    round_button LevelScreen_Princess_Baggi_View 170 "$PAL_CREAM" "$PAL_SKY_DARK" "$PIC_CARRIAGE"
}

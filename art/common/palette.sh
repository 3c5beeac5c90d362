# Shared colours for every art folder. Source this from a build script:
#   . "$(dirname "$0")/../common/palette.sh"
# One palette keeps all scenes looking like the same game.
PAL_PINK=#ff7eb6
PAL_PINK_LIGHT=#ffc2dc
PAL_PINK_DARK=#d94f8c
PAL_ROSE=#ff5d8f
PAL_PURPLE=#a66cff
PAL_PURPLE_LIGHT=#d7c2ff
PAL_PURPLE_DARK=#6b3fc7
PAL_SKY=#7fd3ff
PAL_SKY_LIGHT=#c9eeff
PAL_SKY_DARK=#3a9bd9
PAL_MINT=#7ee0b8
PAL_GREEN=#5cc46a
PAL_GREEN_DARK=#2f8f45
PAL_YELLOW=#ffd84d
PAL_GOLD=#f5b82e
PAL_GOLD_DARK=#c98a12
PAL_ORANGE=#ff9f45
PAL_RED=#ff5a5a
PAL_BROWN=#a8704a
PAL_BROWN_DARK=#6e4327
PAL_SKIN=#ffd9bf
PAL_SKIN_SHADE=#f4b899
PAL_HAIR=#ffcf5a
PAL_HAIR_SHADE=#e0a53a
PAL_CREAM=#fff6e8
PAL_WHITE=#ffffff
PAL_OUTLINE=#7a3e6a
PAL_SHADOW=#5a2d50
PAL_BLACK=#000000
# Outline width used by every sprite, in points at scale 1.
PAL_STROKE=5

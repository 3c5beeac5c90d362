#!/usr/bin/env bash
# Synthesizes every sound of the game into the assets folder ($1, default
# the repo's assets/): spoken praise (espeak-ng), effects, rubbing loops and
# the music loop (sox), encoded to MP3 with lame.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(realpath -m "${1:-$HERE/../../assets}")
mkdir -p "$OUT"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
R=44100
# Repeatable noise and dither, so a rebuild gives the same files.
export SOX_OPTS="-R"
. "$HERE/lib.sh"
. "$HERE/voice.sh"
. "$HERE/effects.sh"
. "$HERE/loops.sh"
. "$HERE/music.sh"
make_voices
make_effects
make_loops
make_music
echo "sound: done"

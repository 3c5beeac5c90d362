#!/usr/bin/env bash
# Rebuilds every picture, sound and particle file of the game into assets/
# (or the folder given as $1) by running each art/*/build.sh in turn.
# Installs the Debian tools it needs when they are missing.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(realpath -m "${1:-$HERE/../assets}")

need=()
command -v rsvg-convert >/dev/null || need+=(librsvg2-bin)
[ -x /usr/bin/convert ] || need+=(imagemagick)
command -v espeak-ng >/dev/null || need+=(espeak-ng)
command -v sox >/dev/null || need+=(sox)
sox -h 2>/dev/null | grep -q ' mp3 ' || need+=(libsox-fmt-mp3)
command -v lame >/dev/null || need+=(lame)
command -v bc >/dev/null || need+=(bc)
fc-list 2>/dev/null | grep -q NotoSans-Bold || need+=(fonts-noto-core)
fc-list 2>/dev/null | grep -q 'Noto Sans CJK' || need+=(fonts-noto-cjk)
if [ ${#need[@]} -gt 0 ]; then
    apt-get update -q && apt-get install -y -q "${need[@]}"
fi

mkdir -p "$OUT"
for script in "$HERE"/*/build.sh; do
    echo "== ${script#"$HERE"/}"
    bash "$script" "$OUT"
done
bash "$HERE/check_assets.sh" "$OUT"

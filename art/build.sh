#!/usr/bin/env bash
# Rebuilds every picture, sound and particle file of the game into assets/
# (or the folder given as $1) by running each art/*/build.sh in turn.
# Installs the Debian tools it needs when they are missing (one list, in
# scripts/deps.sh). The same sources give the same bytes: the PNGs lose the
# chunks where the image tools stamp their dates, so only a picture whose
# pixels changed shows as changed.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=$(realpath -m "${1:-$HERE/../assets}")

bash "$HERE/../scripts/deps.sh" --art

mkdir -p "$OUT"
for script in "$HERE"/*/build.sh; do
    echo "== ${script#"$HERE"/}"
    bash "$script" "$OUT"
done
find "$OUT" -maxdepth 1 -name '*.png' -print0 | xargs -0 -r python3 "$HERE/common/png_settle.py"
bash "$HERE/check_assets.sh" "$OUT"

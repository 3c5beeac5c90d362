#!/usr/bin/env bash
# Reports every file of art/asset_list.txt that is missing from the assets
# folder ($1, default the repo's assets/). Exit status 1 if any is missing.
HERE=$(cd "$(dirname "$0")" && pwd)
OUT=${1:-$HERE/../assets}
missing=0
while IFS= read -r name; do
    case $name in ''|'#'*) continue ;; esac
    if [ ! -s "$OUT/$name" ]; then
        echo "missing: $name"
        missing=$((missing + 1))
    fi
done <"$HERE/asset_list.txt"
if [ $missing -gt 0 ]; then
    echo "$missing file(s) missing"
    exit 1
fi
echo "all listed assets present"

#!/usr/bin/env bash
# The browser build's tests: builds the page, then plays playthrough scripts
# in headless Chromium against the desktop binary, drives the page by real
# touches (its sound heard through the audio graph, its WebGL context lost
# mid-rub), keeps its store across visits, and plays offline once installed.
#
#   tests/web/run.sh QUILLMERE [--all | SCRIPT.txt ...]
#
# Without scripts a representative set runs (start-up, the menus,
# screenshots, a second run on the same store, the host's dialogs); --all
# plays every script in tests/playthroughs.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ $# -lt 1 ]; then
  echo "usage: $0 QUILLMERE [--all | SCRIPT.txt ...]" >&2
  exit 2
fi
bin=$(realpath "$1")
shift
source scripts/web-build.sh >/dev/null
qm_web_node_modules

if [ "${1:-}" = --all ]; then
  scripts=(tests/playthroughs/*.txt)
elif [ $# -gt 0 ]; then
  scripts=("$@")
else
  scripts=()
  # The whole activities stay for --all: each is minutes in the browser on
  # two cores, and the page's own tests play pet care's first step by touch.
  for s in startup menus_navigation menus_exit shot_first relaunch background desktophost_back bad_line; do
    scripts+=("tests/playthroughs/$s.txt")
  done
fi
page=$QM_WEB_BUILD/platform/web
status=0
node tests/web/playthroughs.js "$bin" "$page" "${scripts[@]}" || status=1
node tests/web/interactive.js "$page" || status=1
node tests/web/saving.js "$page" || status=1
node tests/web/offline.js "$page" || status=1
exit $status

#!/usr/bin/env bash
# Plays an activity's playthrough with a second finger joining every stroke:
# once the first finger has taken what it drags and moved once, finger 2
# comes down at (X, Y) and stays there until finger 1 has lifted. The
# activity must finish exactly as with one finger, so the script's own
# .expect checks the run.
#
#   two_fingers.sh QUILLMERE SCRIPT.txt X Y
#
# (X, Y) is where a second piece lies while the first is carried, or a
# spot where nothing answers for an activity in which every finger plays.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 QUILLMERE SCRIPT.txt X Y" >&2
  exit 2
fi
here=$(dirname "$(realpath "$0")")
script=$(realpath "$2")
name=$(basename "${script%.txt}")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/two_fingers.$name.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# The strokes written out as the runner plays them: down, one move a frame
# (1/60 s) along the polyline, up.
python3 - "$script" "$3" "$4" >"$tmp/$name.txt" <<'PY'
import math, sys

script, qx, qy = sys.argv[1], sys.argv[2], sys.argv[3]

def along(points, t):
    total = sum(math.dist(points[i - 1], points[i]) for i in range(1, len(points)))
    if total <= 0 or t <= 0:
        return points[-1] if t >= 1 else points[0]
    left = min(t, 1.0) * total
    for i in range(1, len(points)):
        seg = math.dist(points[i - 1], points[i])
        if left <= seg and seg > 0:
            f = left / seg
            a, b = points[i - 1], points[i]
            return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
        left -= seg
    return points[-1]

for raw in open(script):
    words = raw.split("#", 1)[0].split()
    if not words or words[0] not in ("drag", "path"):
        print(raw, end="")
        continue
    n = [float(w) for w in words[1:]]
    if words[0] == "drag":
        seconds, points = n[4], [(n[0], n[1]), (n[2], n[3])]
    else:
        seconds, points = n[0], [(n[i], n[i + 1]) for i in range(1, len(n) - 1, 2)]
    moves = max(1, math.floor(seconds * 60 + 0.5))
    print("down %g %g" % points[0])
    for i in range(1, moves + 1):
        print("move %.4f %.4f" % along(points, i / moves))
        if i == 1:
            print("down %s %s 2" % (qx, qy))
    print("up %g %g" % points[-1])
    print("up %s %s 2" % (qx, qy))
PY
cp "${script%.txt}.expect" "$tmp/$name.expect"
"$here/run.sh" "$1" "$tmp/$name.txt"

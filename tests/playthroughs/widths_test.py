#!/usr/bin/env python3
"""Every activity's playthrough, moved to wider windows, plays as at 1024 points.

    widths_test.py QUILLMERE [--widths 1366,1707] [--only petcare,...] [--jobs N]

Each playthrough plays at 1024 points, then moved (widen.py) at each width
on a store of its own; the wider run must go through the same scenes, and
in each the same step chimes, bursts, praise, host calls and store writes as
many times. Where things happen on the window may differ (a burst's x), and
when: a check point scaled with the window is covered a few frames sooner,
so two steps may end in the other order. --keep leaves each wider run's
script, log and store in NAME-WIDTH/.
"""

import argparse
import os
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import widen  # noqa: E402

ACTIVITIES = ["petcare", "roomcleaning", "horsecare", "carriage", "plantation",
              "dressup_makeup", "dressup_dressup", "dressup_carriage"]


def check(binary, name, widths, scratch, keep=None):
    """What differs when the playthrough plays moved to each width (nothing: [])."""
    with open(os.path.join(HERE, name + ".txt")) as f:
        text = f.read()
    _, runs = widen.markers(text)
    try:
        slopes, base = widen.learn(binary, text, scratch)
    except RuntimeError as e:
        return ["%s: %s" % (name, e)]
    narrow = [base]
    if runs > 1:
        # Each later run on the same store finds what the ones before left.
        folder = tempfile.mkdtemp(dir=scratch)
        narrow = [widen.play(binary, text, widen.BASE_WIDTH, folder) for _ in range(runs)]
    problems = []
    for w in widths:
        folder = tempfile.mkdtemp(dir=scratch)
        moved = widen.widen(text, w, slopes)
        for k in range(runs):
            diff = widen.first_difference(widen.events(narrow[k]), widen.events(widen.play(binary, moved, w, folder)))
            if diff:
                problems.append("%s at %d points, run %d (at 1024, then at %d): %s" % (name, w, k + 1, w, diff))
        if keep:
            shutil.copytree(folder, os.path.join(keep, "%s-%d" % (name, w)), dirs_exist_ok=True)
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("binary")
    ap.add_argument("--widths", default="1366,1707")
    ap.add_argument("--only", default=",".join(ACTIVITIES))
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--keep", help="folder to keep each run's script, log and store in (NAME-WIDTH/)")
    a = ap.parse_args()
    binary = os.path.abspath(a.binary)
    widths = [int(w) for w in a.widths.split(",")]
    names = a.only.split(",")
    with tempfile.TemporaryDirectory(prefix="qm-widths-") as scratch:
        with ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
            results = dict(zip(names, pool.map(lambda n: check(binary, n, widths, scratch, a.keep), names)))
    failed = 0
    for name in names:
        for p in results[name]:
            print("FAILED: " + p)
        failed += bool(results[name])
        if not results[name]:
            print("ok: %s at %s points" % (name, ", ".join(map(str, widths))))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

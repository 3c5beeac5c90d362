#!/usr/bin/env python3
"""Scene churn: the real program goes into every activity the picker offers
and back out, round after round, while its resident memory is sampled.

The buttons come from the program's own scene dumps (as the monkey finds
them); a button counts when tapping it opens a scene other than the title and
the picker. A round visits each such activity once (two scene switches). The
run fails when the memory level of the last rounds is more than the tolerance
above that of rounds 2-4 (the first loads every activity's pictures once), or
when a visit does not come back to the picker. A round's level is the lowest
memory sampled while its switches were made: a single sample lands anywhere in
a switch (the scene that leaves still alive, or already freed), while a leak
lifts the floor.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "monkey"))
import monkey  # noqa: E402

SCENE = re.compile(r'"ev":"scene","name":"([^"]*)"')


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin", required=True)
    ap.add_argument("--switches", type=int, default=2000, help="scene switches wanted (rounded up to rounds)")
    ap.add_argument("--tolerance-mb", type=float, default=24, help="growth allowed after the first round")
    ap.add_argument("--size", default="320x240", help="a small window keeps the frames cheap")
    ap.add_argument("--stay", type=float, default=0.5, help="game seconds in each activity")
    a = ap.parse_args()
    binary = os.path.abspath(a.bin)
    scratch = tempfile.mkdtemp(prefix="churn.")
    jobs = max(1, len(os.sched_getaffinity(0)) // 2)

    title, (play_at, picker_name, picker) = monkey.discover(binary, scratch, 300, jobs, a.size)

    def opens(xy):
        d = tempfile.mkdtemp(dir=scratch)
        text = "wait 1.5\ntap %d %d\nwait 1.5\ntap %d %d\nwait 1.5\ndump after.json\n" % (play_at + xy)
        monkey.play(binary, text, 1, d, 300, a.size)
        path = os.path.join(d, "after.json")
        return monkey.buttons_of(path)[0] if os.path.exists(path) else None

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        reached = list(pool.map(opens, picker))
    visits = [(xy, name) for xy, name in zip(picker, reached) if name and name not in (title, picker_name)]
    if not visits:
        sys.exit("churn: no picker button opens an activity")
    rounds = max(3, -(-a.switches // (2 * len(visits))))
    print("churn: %d activities (%s), %d rounds of %d switches" %
          (len(visits), " ".join(n for _, n in visits), rounds, 2 * len(visits)))

    lines = ["wait 1.5", "tap %d %d" % play_at, "wait 1.5"]
    for _ in range(rounds):
        for (x, y), _ in visits:
            lines += ["tap %d %d" % (x, y), "wait %g" % a.stay, "back", "wait 0.2", "native KeybackCalled",
                      "wait 0.4"]
    lines += ["wait 0.5"]
    script = os.path.join(scratch, "churn.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    log = os.path.join(scratch, "log.jsonl")
    cmd = [binary, "--headless", "--seed", "1", "--size", a.size, "--store", os.path.join(scratch, "store.txt"),
           "--log", log, "--script", script]
    started = time.time()
    p = subprocess.Popen(cmd, cwd=scratch, env=monkey.env(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    err = []
    reader = threading.Thread(target=lambda: err.append(p.stderr.read()))
    reader.start()
    samples = []  # (scene switches seen so far, rss in KB)
    offset, switches = 0, 0
    while p.poll() is None:
        kb = rss_kb(p.pid)
        if os.path.exists(log):
            with open(log, errors="replace") as f:
                f.seek(offset)
                chunk = f.read()
                cut = chunk.rfind("\n") + 1
                offset += cut
                switches += len(SCENE.findall(chunk[:cut]))
        if kb:
            samples.append((switches, kb))
        time.sleep(0.05)
    reader.join()
    code = p.returncode
    stderr = err[0].decode(errors="replace") if err else ""
    with open(log, errors="replace") as f:
        names = SCENE.findall(f.read())
    seconds = time.time() - started
    # Title, picker, then activity / picker pairs.
    per_round = 2 * len(visits)
    expected = 2 + rounds * per_round
    problems = []
    if code != 0 or monkey.SANITIZER.search(stderr):
        problems.append("the program exited with %s" % code)
        problems += [l for l in stderr.splitlines() if monkey.SANITIZER.search(l)][:5]
    for i, name in enumerate(names[2:]):
        want = picker_name if i % 2 else visits[(i // 2) % len(visits)][1]
        if name != want:
            problems.append("switch %d went to %s, wanted %s" % (i + 3, name, want))
            break
    if len(names) != expected:
        problems.append("%d scene switches, wanted %d" % (len(names), expected))

    def level_of(r):
        # The samples taken while round r's switches were made; the last
        # round's final stay in the picker, where the program ends, is not one.
        lo, hi = 2 + (r - 1) * per_round, 2 + r * per_round
        hits = [kb for n, kb in samples if lo <= n < hi]
        return min(hits) if hits else None

    def level_over(rs):
        levels = [kb for kb in map(level_of, rs) if kb is not None]
        return min(levels) if levels else None

    # Three rounds at each end, so one round that happens to stay high
    # (a picture still held when every sample was taken) moves neither.
    first = level_over(range(2, min(5, rounds)))
    last = level_over(range(max(2, rounds - 2), rounds + 1))
    peak = max((kb for _, kb in samples), default=0)
    if first is None or last is None:
        problems.append("too few memory samples")
    else:
        growth = (last - first) / 1024
        print("churn: %d scene switches in %.0f s; resident memory %.1f MB in rounds 2-4, "
              "%.1f MB in the last three (%+.1f MB; the lowest sample), peak %.1f MB" %
              (len(names), seconds, first / 1024, last / 1024, growth, peak / 1024))
        rows = [level_of(r) for r in range(1, rounds + 1)]
        step = max(1, len(rows) // 10)
        print("churn: lowest MB in rounds 1, %d, ...: %s" %
              (1 + step, " ".join("%.0f" % (kb / 1024) for kb in rows[::step] if kb)))
        if growth > a.tolerance_mb:
            problems.append("memory grew %.1f MB after the first round (tolerance %.0f MB)" %
                            (growth, a.tolerance_mb))
    for pr in problems:
        print("churn: FAILED: " + pr)
    if problems:
        print("churn: script and log kept in " + scratch)
        return 1
    subprocess.run(["rm", "-rf", scratch])
    return 0


if __name__ == "__main__":
    sys.exit(main())

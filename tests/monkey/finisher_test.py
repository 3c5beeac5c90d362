#!/usr/bin/env python3
"""The storm's finisher against the real program, from states a storm can leave.

    finisher_test.py QUILLMERE

Each case plays a short hand-written storm in room cleaning, then what the
storm would play after it, and checks whether the room reached its end; on
a wide window both are moved as the storm moves its finisher.
The room once lost a cloth for good when a second finger carried another
into the basket while the first held one: the first case is that state.
"""

import os
import shutil
import sys
import tempfile
import types
from concurrent.futures import ThreadPoolExecutor

# No bytecode cache left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import monkey  # noqa: E402

ROOM = "PrincessRoomCleaning_View"
# The room opened by name; the lamp onto the nightstand raises the basket.
INTO_ROOM = ["wait 1.5", "path 1 517 137 900 270", "wait 1.5"]
HOLD_ONE_CARRY_ANOTHER = ["down 545 285 1", "move 560 300 1", "down 854 276 2", "move 800 250 2",
                          "move 709 150 2", "up 709 150 2", "up 560 300 1"]
GEAR_OPEN_CLOTH_HELD = ["tap 60 700", "wait 1", "down 545 285 1", "move 560 300 1"]
WIDE = "569x256"  # 1707 x 768 points, a 20:9 phone

# (what the storm did, written for 1024 points; fingers it left down; whether
# the finisher follows; the verdict it must get; the window)
CASES = {
    "a finger holds a cloth while another carries one into the basket":
        (HOLD_ONE_CARRY_ANOTHER, set(), True, "finished", "256x192"),
    "the settings panel left unfolded, a finger still down on a cloth":
        (GEAR_OPEN_CLOTH_HELD, {1}, True, "finished", "256x192"),
    "no finisher: the check sees the room unfinished":
        (HOLD_ONE_CARRY_ANOTHER, set(), False, "stuck", "256x192"),
    "on a wide window: a cloth carried while another is held":
        (HOLD_ONE_CARRY_ANOTHER, set(), True, "finished", WIDE),
    "on a wide window: the panel unfolded, a finger down on a cloth":
        (GEAR_OPEN_CLOTH_HELD, {1}, True, "finished", WIDE),
}


def run_case(binary, scratch, learnt, storm_lines, held, follow, size):
    width = max(monkey.widen.BASE_WIDTH, monkey.points_wide(size))
    storm = "\n".join(INTO_ROOM + storm_lines + ["wait 1", "dump end.json"]) + "\n"
    if width != monkey.widen.BASE_WIDTH:
        # The hand-written storm is moved as the playthroughs are.
        slopes, _ = monkey.widen.learn(binary, "# flags: --scene %s\n%s" % (ROOM, storm), scratch)
        storm = monkey.widen.widen(storm, width, {n - 1: s for n, s in slopes.items()})
    first = tempfile.mkdtemp(dir=scratch)
    code, err, log = monkey.play(binary, storm, 1, first, 120, size, ROOM)
    if code != 0 or monkey.dumped_scene(os.path.join(first, "end.json")) != (ROOM, width):
        return "the storm did not end in the room (exit %s): %s" % (code, err[-500:])
    if follow:
        gear = monkey.open_settings_gear(os.path.join(first, "end.json"))
        body = monkey.finisher_body(ROOM, width, learnt(ROOM) if width != monkey.widen.BASE_WIDTH else None)
        storm += monkey.finisher(types.SimpleNamespace(held=held), body, gear)
    code, err, log = monkey.play(binary, storm, 1, tempfile.mkdtemp(dir=scratch), 600, size, ROOM)
    if code != 0:
        return "exit %s: %s" % (code, err[-500:])
    return monkey.verdict(log, ROOM, monkey.end_of(ROOM, width))


def main():
    binary = os.path.abspath(sys.argv[1])
    scratch = tempfile.mkdtemp(prefix="finisher.")
    failed = 0
    try:
        learnt = monkey.Learnt(binary, scratch)
        with ThreadPoolExecutor(max_workers=len(CASES)) as pool:
            got = dict(zip(CASES, pool.map(lambda c: run_case(binary, scratch, learnt, *c[:3], c[4]),
                                           CASES.values())))
        for what, (_, _, _, want, _) in CASES.items():
            ok = got[what] == want
            failed += not ok
            print("%s: %s (%s)" % ("ok" if ok else "FAILED", what, got[what]))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

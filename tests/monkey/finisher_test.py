#!/usr/bin/env python3
"""The storm's finisher against the real program, from states a storm can leave.

    finisher_test.py QUILLMERE

Each case plays a short hand-written storm into room cleaning, then what
the storm would play after it, and checks whether the room reached its end.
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
# Title, picker, the room; the lamp onto the nightstand raises the basket.
INTO_ROOM = ["wait 1.5", "tap 660 258", "wait 1.5", "tap 522 334", "wait 1.5",
             "path 1 517 137 900 270", "wait 1.5"]
HOLD_ONE_CARRY_ANOTHER = ["down 545 285 1", "move 560 300 1", "down 854 276 2", "move 800 250 2",
                          "move 709 150 2", "up 709 150 2", "up 560 300 1"]

# (what the storm did, fingers it left down, whether the finisher follows, the verdict it must get)
CASES = {
    "a finger holds a cloth while another carries one into the basket":
        (HOLD_ONE_CARRY_ANOTHER, set(), True, "finished"),
    "the settings panel left unfolded, a finger still down on a cloth":
        (["tap 60 700", "wait 1", "down 545 285 1", "move 560 300 1"], {1}, True, "finished"),
    "no finisher: the check sees the room unfinished":
        (HOLD_ONE_CARRY_ANOTHER, set(), False, "stuck"),
}


def run_case(binary, scratch, storm_lines, held, follow):
    storm = "\n".join(INTO_ROOM + storm_lines + ["wait 1", "dump end.json"]) + "\n"
    first = tempfile.mkdtemp(dir=scratch)
    code, err, log = monkey.play(binary, storm, 1, first, 120, "256x192")
    if code != 0 or monkey.dumped_scene(os.path.join(first, "end.json")) != (ROOM, monkey.PLAYTHROUGH_WIDTH):
        return "the storm did not end in the room (exit %s): %s" % (code, err[-500:])
    if follow:
        name, _ = monkey.FINISHERS[ROOM]
        gear = monkey.open_settings_gear(os.path.join(first, "end.json"))
        storm += monkey.finisher(types.SimpleNamespace(held=held), monkey.finisher_body(name), gear)
    code, err, log = monkey.play(binary, storm, 1, tempfile.mkdtemp(dir=scratch), 600, "256x192")
    if code != 0:
        return "exit %s: %s" % (code, err[-500:])
    return monkey.verdict(log, ROOM, monkey.FINISHERS[ROOM][1])


def main():
    binary = os.path.abspath(sys.argv[1])
    scratch = tempfile.mkdtemp(prefix="finisher.")
    failed = 0
    try:
        with ThreadPoolExecutor(max_workers=len(CASES)) as pool:
            got = dict(zip(CASES, pool.map(lambda c: run_case(binary, scratch, *c[:3]), CASES.values())))
        for what, (_, _, _, want) in CASES.items():
            ok = got[what] == want
            failed += not ok
            print("%s: %s (%s)" % ("ok" if ok else "FAILED", what, got[what]))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

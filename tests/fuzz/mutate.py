#!/usr/bin/env python3
"""Writes seeded random mutants of the files in some folders.

The fuzzer keeps only inputs that reach new code of ours; the system's image
and compression libraries are not instrumented, so their own error paths are
met only by chance. Mutants made blindly (flipped and overwritten bytes,
extreme lengths and sizes, cuts, repeats) reach them, and memcheck.sh replays
them under valgrind.

    mutate.py --count 3000 --seed 1 --out DIR SEED_DIR...
"""

import argparse
import os
import random
import struct

EXTREMES = [0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF]


def mutate(data, r):
    b = bytearray(data)
    for _ in range(r.randint(1, 4)):
        if not b:
            b = bytearray(r.randbytes(r.randint(1, 64)))
        how = r.random()
        at = r.randrange(len(b))
        if how < 0.3:
            b[at] ^= 1 << r.randrange(8)
        elif how < 0.5:
            n = min(len(b) - at, r.randint(1, 16))
            b[at:at + n] = r.randbytes(n)
        elif how < 0.7 and len(b) >= 4:
            # A length, width or height field gone wrong: PNG and JPEG keep them big-endian.
            at = r.randrange(len(b) - 3)
            b[at:at + 4] = struct.pack(">I", r.choice(EXTREMES))
        elif how < 0.85:
            del b[r.randint(1, len(b)):]
        else:
            n = min(len(b) - at, r.randint(1, 256))
            b[at:at] = b[at:at + n]
    return bytes(b)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--count", type=int, required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--out", required=True)
    ap.add_argument("dirs", nargs="+")
    a = ap.parse_args()
    seeds = []
    for d in a.dirs:
        for name in sorted(os.listdir(d)):
            path = os.path.join(d, name)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    seeds.append(f.read())
    if not seeds:
        raise SystemExit("mutate: no seed files in " + " ".join(a.dirs))
    r = random.Random(a.seed)
    os.makedirs(a.out, exist_ok=True)
    for i in range(a.count):
        with open(os.path.join(a.out, "mutant-%05d" % i), "wb") as f:
            f.write(mutate(r.choice(seeds), r))


if __name__ == "__main__":
    main()

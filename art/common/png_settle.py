#!/usr/bin/env python3
"""Drops the chunks of a PNG that say when or by what it was made (tIME and
the text chunks, where the image tools write their creation and change
dates), so that rendering the same sources twice gives the same bytes.
Every other chunk, the pixels included, is kept byte for byte; a file that
has nothing to drop is left untouched.

    png_settle.py FILE.png...
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
DROPPED = {b"tIME", b"tEXt", b"zTXt", b"iTXt"}


def chunks(data):
    at = len(SIGNATURE)
    while at + 12 <= len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        end = at + 12 + length
        if end > len(data):
            raise ValueError("chunk runs past the end")
        kind = data[at + 4:at + 8]
        (crc,) = struct.unpack(">I", data[end - 4:end])
        if zlib.crc32(data[at + 4:end - 4]) != crc:
            raise ValueError("bad CRC in %s" % kind.decode("latin-1"))
        yield kind, data[at:end]
        at = end
        if kind == b"IEND":
            return
    raise ValueError("no IEND")


def settle(path):
    with open(path, "rb") as fh:
        data = fh.read()
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG")
    kept = [raw for kind, raw in chunks(data) if kind not in DROPPED]
    settled = SIGNATURE + b"".join(kept)
    if settled != data:
        with open(path, "wb") as fh:
            fh.write(settled)
        return True
    return False


def main(paths):
    failed = False
    for path in paths:
        try:
            settle(path)
        except (OSError, ValueError) as e:
            print("png_settle: %s: %s" % (path, e), file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""Plays a script written for a 1024-point window on a wider one.

Every scene is 768 points high and as wide as the window, and each of its
pieces keeps its own anchor as the window widens: the pet and its tool slot
stay centred, the room's mop waits by the right edge, the dress-up
categories keep to the left, a settings panel grows with the window. No
single shift fits them all, so each point of a script moves with the piece
it lands on at that moment of the play.

That is learnt from the program itself (learn()): the script plays at 1024
points and on a window a little wider, dumping the scene before every
command that touches; a little wider, the script's points, moved by half
the extra width, still land where they did, so each piece under a point is
found in both dumps. Every layout rule places a piece at a fixed offset from
the left, the centre or the right, or scales it with the window: its box
follows the width in a straight line, and so does a point inside it (at the
same fraction of the box). A point on no piece (open floor, a background)
moves with the centre.
"""

import collections
import json
import math
import os
import shlex
import subprocess
import tempfile

BASE_WIDTH = 1024
H = 768
# Small enough that half of it is no miss anywhere, large enough that the
# dumps' two decimals give the slope to a fraction of a point at 1707.
NUDGE = 16
# Commands with points, and the word their x y pairs start at.
POINTS = {"tap": 1, "down": 1, "move": 1, "up": 1, "drag": 1, "path": 2}
# What a finger can aim at; menus, layers and list views report boxes of the
# whole window, not of what they show.
AIMED = ("Sprite", "Button", "MenuItem")


def points_of(words):
    """Indices of the x words of a command's points (none for other commands)."""
    first = POINTS.get(words[0])
    if first is None:
        return []
    end = first + 4 if words[0] == "drag" else len(words) - (len(words) - first) % 2
    return list(range(first, end, 2))


def aimed_nodes(dump):
    """Path in the tree -> (texture, box, place in the drawing order) of every
    shown node a finger can aim at."""
    out = {}
    drawn = [0]

    def walk(n, path, shown):
        shown = shown and n.get("visible", True) and n.get("opacity", 255) > 0
        # Children below z 0 are drawn before their parent, the rest after,
        # each side in z order and then in the order they were added.
        kids = sorted(enumerate(n.get("children", [])), key=lambda c: c[1].get("z", 0))
        for i, c in kids:
            if c.get("z", 0) < 0:
                walk(c, path + (i,), shown)
        drawn[0] += 1
        if shown and n.get("type", "").startswith(AIMED):
            out[path] = (n.get("texture", ""), n["box"], drawn[0])
        for i, c in kids:
            if c.get("z", 0) >= 0:
                walk(c, path + (i,), shown)

    walk(dump, (), True)
    return out


def slope(x, y, narrow, wide):
    """How far the point (x, y) on the narrow dump's piece moves per point of
    extra width, or None when it lies on no piece both dumps hold. The piece
    drawn on top is the one aimed at, or the next one down where that one
    does not follow the width (below); one as wide as the window is a
    background."""
    under = [(-drawn, path, box) for path, (_, box, drawn) in narrow.items()
             if 0 < box[2] < BASE_WIDTH and box[3] > 0 and box[0] <= x <= box[0] + box[2]
             and box[1] <= y <= box[1] + box[3]]
    for _, path, (bx, _, bw, _) in sorted(under):
        if path in wide and wide[path][0] == narrow[path][0]:
            wx, _, ww, _ = wide[path][1]
            k = (wx + (x - bx) * ww / bw - x) / NUDGE
            # A piece on screen moves by no more than the window grows; one
            # that does landed at a random place of its own at each width,
            # or is a badge drawn over what is aimed at and sized apart.
            if -0.01 <= k <= 1.01:
                return k
    return None


def number(v):
    return "%d" % v if v == int(v) else ("%.2f" % v).rstrip("0")


def sweeps(lines):
    """{first line: last line} of each row of taps: four or more taps in a
    row, one finger, one height, evenly spaced left to right."""
    rows, n = {}, 0
    while n < len(lines):
        m = n
        w = lines[n].split()
        while m + 1 < len(lines):
            v = lines[m + 1].split()
            if not (w[:1] == v[:1] == ["tap"] and len(w) == len(v) == 3 and v[2] == w[2]):
                break
            step = float(v[1]) - float(lines[m].split()[1])
            if step <= 0 or (m > n and step != float(lines[n + 1].split()[1]) - float(w[1])):
                break
            m += 1
        if m - n >= 3:
            rows[n] = m
        n = m + 1
    return rows


def widen(text, width, slopes=None, plays_only=False):
    """The script text for a window width points wide.

    slopes: line index -> the slope of each point of that line (learn()); a
    point without one moves with the centre. A row of taps (sweeps()) feels
    for things that land at random over the open floor, whose band widens
    with the window: from the same start it goes on as far again as the
    window grew, at the same spacing. plays_only leaves out shots and dumps,
    which are checks, not play.
    """
    slopes = slopes or {}
    lines = text.splitlines()
    rows = sweeps(lines)
    out, n = [], 0
    while n < len(lines):
        words = lines[n].split()
        if n in rows:
            x0, y = float(words[1]), words[2]
            step = float(lines[n + 1].split()[1]) - x0
            last = float(lines[rows[n]].split()[1]) + width - BASE_WIDTH
            out += ["tap %s %s" % (number(x0 + i * step), y) for i in range(math.ceil((last - x0) / step - 1e-9) + 1)]
            n = rows[n] + 1
            continue
        if words and not words[0].startswith("#") and not (plays_only and words[0] in ("shot", "dump")):
            for i, at in enumerate(points_of(words)):
                s = slopes.get(n, [])
                k = s[i] if i < len(s) and s[i] is not None else 0.5
                words[at] = number(float(words[at]) + k * (width - BASE_WIDTH))
            out.append(" ".join(words))
        elif not words or words[0].startswith("#"):
            out.append(lines[n])
        n += 1
    return "\n".join(out) + "\n"


def markers(text):
    """The words of a script's "# flags:" lines and the count of its "# runs:" line."""
    flags, runs = [], 1
    for line in text.splitlines():
        if line.startswith("# flags:"):
            flags += shlex.split(line[len("# flags:"):])
        elif line.startswith("# runs:"):
            runs = int(line[len("# runs:"):])
        elif line and not line.startswith("#"):
            break
    return flags, runs


def environment():
    e = dict(os.environ)
    e.setdefault("SDL_VIDEODRIVER", "offscreen")
    e.setdefault("SDL_AUDIODRIVER", "dummy")
    return e


def screen(width):
    """The fewest pixels that lay a window out width x 768 points: the same
    points, played alike, with a fraction of the pixels to fill."""
    for high in (192, 256, 384):
        if width * high % H == 0:
            return "%dx%d" % (width * high // H, high)
    return "%dx%d" % (width, H)


def play(binary, text, width, folder, timeout=1800):
    """Plays script text at width points in folder (its store there); returns the log's lines."""
    folder = os.path.abspath(folder)
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write(text)
    log = os.path.join(folder, "log.jsonl")
    p = subprocess.run([binary, "--headless", "--seed", "1", "--size", screen(width),
                        "--store", os.path.join(folder, "store"), "--log", log, "--script", "script.txt"]
                       + markers(text)[0], cwd=folder, env=environment(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, timeout=timeout)
    if p.returncode != 0 and not os.path.exists(log):
        raise RuntimeError("exit %d at %d points: %s" % (p.returncode, width,
                                                         p.stderr.decode(errors="replace")[-400:]))
    with open(log) as f:
        return f.readlines()


# A celebration draws its burst and its praise from the game's random
# numbers, which the frames between steps also draw from: a step finished a
# frame sooner picks another. That it bursts and praises is what counts (a
# finished task's chime comes with its burst).
PRAISE = {"cool.mp3", "Fantastic!.mp3", "good.mp3", "nice.mp3", "nice1.mp3", "ohwow.mp3", "owsome.mp3",
          "Perfect.mp3", "pretty.mp3"}


def events(log_lines):
    """What a run did, without where on the window, when, or which burst and
    praise. A rubbing sound loops while the tool is on work and stops when
    it leaves; how often that happens follows where the work lies, so the
    loops are left out too."""
    out = []
    for line in log_lines:
        e = json.loads(line)
        if e["ev"] == "sound_stop" or (e["ev"] == "sound" and e.get("loop")):
            continue
        # A sound's id counts the sounds before it, which come in another
        # order when two steps end in the other order.
        for k in ("t", "x", "y", "id"):
            e.pop(k, None)
        if e["ev"] == "particle":
            e["file"] = "a burst"
        if e["ev"] == "sound" and e.get("file") in PRAISE:
            e["file"] = "a praise"
        out.append(json.dumps(e, sort_keys=True))
    return out


def visits(evs):
    """events() split at each scene: [(scene, Counter of what happened in it)].

    In a scene the order may differ: where the plantation's little suns land
    follows the width, and so does which one a grid of taps finds first; two
    steps finished in one frame chime in either order."""
    out = [("", collections.Counter())]
    for e in evs:
        if '"ev": "scene"' in e:
            out.append((json.loads(e)["name"], collections.Counter()))
        else:
            out[-1][1][e] += 1
    return out


def first_difference(a, b):
    """Where two runs' events() part, or None when they do not."""
    va, vb = visits(a), visits(b)
    if [n for n, _ in va] != [n for n, _ in vb]:
        return "scenes %s, then %s" % ([n for n, _ in va[1:]], [n for n, _ in vb[1:]])
    for (name, ca), (_, cb) in zip(va, vb):
        if ca != cb:
            fewer, more = ca - cb, cb - ca
            return "in %s: %s" % (name or "the start", "; ".join(
                ["%d fewer %s" % (n, e) for e, n in list(fewer.items())[:3]] +
                ["%d more %s" % (n, e) for e, n in list(more.items())[:3]]))
    return None


def learn(binary, text, scratch=None):
    """The slopes of the script's points (for widen()) and its run's log at 1024.

    Raises when the slightly wider run does not play as the one at 1024:
    then its dumps would not show the same moments.
    """
    lines = text.splitlines()
    touching = [n for n, l in enumerate(lines) if l.split() and points_of(l.split())]
    probe = []
    for n, line in enumerate(lines):
        if n in touching:
            probe.append("dump aim-%d.json" % n)
        probe.append(line)
    probe = "\n".join(probe) + "\n"
    with tempfile.TemporaryDirectory(prefix="qm-widen-", dir=scratch) as tmp:
        narrow, wide = os.path.join(tmp, "narrow"), os.path.join(tmp, "wide")
        os.mkdir(narrow)
        os.mkdir(wide)
        base = play(binary, probe, BASE_WIDTH, narrow)
        nudged = play(binary, widen(probe, BASE_WIDTH + NUDGE), BASE_WIDTH + NUDGE, wide)
        diff = first_difference(events(base), events(nudged))
        if diff:
            raise RuntimeError("the script plays otherwise %d points wider: %s" % (NUDGE, diff))
        slopes = {}
        for n in touching:
            try:
                with open(os.path.join(narrow, "aim-%d.json" % n)) as f:
                    a = aimed_nodes(json.load(f))
                with open(os.path.join(wide, "aim-%d.json" % n)) as f:
                    b = aimed_nodes(json.load(f))
            except (OSError, ValueError):
                continue  # the run ended before this line
            words = lines[n].split()
            slopes[n] = [slope(float(words[i]), float(words[i + 1]), a, b) for i in points_of(words)]
    return slopes, base

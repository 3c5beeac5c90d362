#!/usr/bin/env python3
"""A seeded random input storm for the real program.

Learns the title's Play button and the picker's buttons from the program's
own scene dumps (at every window width the runs use), then plays runs of
random taps, drags, fast paths, held fingers, several fingers at once (one
holding while others tap, drag or lift, up to five pressing together, the
app leaving with fingers down), back keys, host natives,
background/foreground, window resizes, lost graphics
contexts (held fingers' rubs included) and tiny waits, each
run starting from a fresh store and going into one picker button in turn, so
every activity the picker offers is reached without this file knowing them;
then runs opened in each scene by name (the program lists them), so scenes
that only a finished activity leads to are stormed too.

A run that ends inside an activity with an end is played again with that
activity's own playthrough after it (see finisher()), so a state the storm
left that can no longer be finished shows.

A run fails when the program exits with anything but 0, hangs, a sanitizer
speaks on stderr, or its activity is left unfinishable. Its script is kept as a reproducer and its path
printed with the command that replays it.
"""

import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

# Every scene is 768 points high and as wide as the window's shape asks.
H = 768
FINGERS = 5
NATIVES = ["KeybackCalled", "callCppMethod", "TimerStart", "LevelScreenCalled", "NextLevelCalled"]
SANITIZER = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|ThreadSanitizer|"
                       r"AddressSanitizer:DEADLYSIGNAL")


def decoration_burst(width):
    """The first decoration's burst on a window width points wide: it stands
    off the centre, low in front of the beds or high over them."""
    xs = "|".join(re.escape(("%g" % (width / 2 + dx))) for dx in (-217, -143))
    return r'"ev":"particle","file":"dress\.plist","x":(%s)(\.0)?,"y":(204|437)(\.0)?\}' % xs


# The activities that have an end: the playthrough that plays each one to it,
# and the log line that end writes (the completion view's rate prompt, the
# hand-over to the next scene, the first decoration's burst), or what makes it
# for a window's width.
FINISHERS = {
    "PrincessPetCare_View": ("petcare", r'"ev":"host","call":"RateUS_PopUp"'),
    "PrincessHourseCare_View": ("horsecare", r'"ev":"host","call":"RateUS_PopUp"'),
    "PrincessRoomCleaning_View": ("roomcleaning", r'"ev":"host","call":"RateUS_PopUp"'),
    "Princess_Baggi_View": ("carriage", r'"ev":"scene","name":"Princess_BaggiDressUp_View"'),
    "Plantation_View": ("plantation", decoration_burst),
}


def end_of(scene, width):
    """The log line's pattern that scene's end writes at width points."""
    pattern = FINISHERS[scene][1]
    return pattern(width) if callable(pattern) else pattern
PLAYTHROUGHS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "playthroughs")
# No bytecode cache left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, PLAYTHROUGHS)
import widen  # noqa: E402


def finisher_body(scene, width=widen.BASE_WIDTH, slopes=None):
    """The commands of scene's playthrough inside its activity (all after the
    title's Play and the picker's button), for a scene laid out width points
    wide: slopes are how the playthrough's points move (Learnt)."""
    with open(os.path.join(PLAYTHROUGHS, FINISHERS[scene][0] + ".txt")) as f:
        text = f.read()
    if width != widen.BASE_WIDTH:
        text = widen.widen(text, width, slopes)
    lines = [l.strip() for l in text.splitlines() if l.strip() and not l.startswith("#")]
    taps = [i for i, l in enumerate(lines) if l.startswith("tap ")]
    # Pictures and dumps of the playthrough's own would land in the run's folder for nothing.
    return [l for l in lines[taps[1] + 1:] if not l.startswith(("shot ", "dump "))]


class Learnt:
    """How each activity's playthrough moves to a wider window (widen.learn()),
    learnt once, when the first run that needs it ends there."""

    def __init__(self, binary, scratch):
        self.binary, self.scratch = binary, scratch
        self.lock, self.locks, self.slopes = threading.Lock(), {}, {}

    def __call__(self, scene):
        with self.lock:
            mine = self.locks.setdefault(scene, threading.Lock())
        with mine:
            if scene not in self.slopes:
                with open(os.path.join(PLAYTHROUGHS, FINISHERS[scene][0] + ".txt")) as f:
                    self.slopes[scene] = widen.learn(self.binary, f.read(), self.scratch)[0]
            return self.slopes[scene]


def open_settings_gear(dump_path):
    """The settings gear's centre when the dumped scene has its panel unfolded, else None.

    Folded, every button of the panel lies under the gear; a finisher's stroke
    through an unfolded one could take the child home.
    """
    with open(dump_path) as f:
        root = json.load(f)
    boxes = {}

    def walk(n):
        if n.get("type", "").startswith("MenuItem"):
            boxes.setdefault(n.get("texture", ""), n["box"])
        for c in n.get("children", []):
            walk(c)

    walk(root)
    gear, home = boxes.get("Setting-Button.png"), boxes.get("Menu-Button.png")
    if not gear or not home:
        return None
    centre = lambda b: (round(b[0] + b[2] / 2), round(b[1] + b[3] / 2))
    return centre(gear) if centre(gear) != centre(home) else None


def finisher(storm, body, gear=None):
    """What follows a stormed run to prove its activity can still be finished.

    Every finger still down lifts and the app comes back, then the activity's
    own playthrough plays from wherever the storm left it: each step there
    takes a piece or a tool from where it waits and works with it, so a step
    already done finds nothing to take and the next one still goes on. It
    plays twice, for a tool whose wait the first pass came too early for.
    """
    lines = ["up 0 0 %d" % n for n in sorted(storm.held)] + ["foreground", "wait 1"]
    if gear:
        lines += ["tap %d %d" % gear, "wait 1"]
    return "\n".join(lines + body + body + ["wait 1", "dump finished.json"]) + "\n"


def verdict(log, scene, pattern):
    """How the log's last visit to scene ended: "finished" (its end, or the hand-over to
    the next scene), "left" (another scene came first) or "stuck" (neither)."""
    entered = '"ev":"scene","name":"%s"' % scene
    last = max((i for i, l in enumerate(log) if entered in l), default=None)
    if last is None:
        return "stuck"
    if any(re.search(pattern, l) for l in log[last:]):
        return "finished"
    # A back key the host had already confirmed, queued while the app was
    # away, takes the child out as it should: that is no stuck activity.
    return "left" if any('"ev":"scene"' in l for l in log[last + 1:]) else "stuck"


def dumped_scene(path):
    """The scene's name and width in points a dump shows, or None without one."""
    try:
        with open(path) as f:
            root = json.load(f)
    except (OSError, ValueError):
        return None
    return root.get("name", ""), round(root.get("box", [0, 0, 0, 0])[2])


# LeakSanitizer's own tracer, stopping the threads at exit to look for leaks,
# now and then faults on one that the GL driver is tearing down: the check
# aborts without a report about the program. Such a run is played again.
def leak_checker_fault(err):
    return "Tracer caught signal" in err and "LeakSanitizer has encountered a fatal error" in err


def env():
    e = dict(os.environ)
    e.setdefault("SDL_VIDEODRIVER", "offscreen")
    e.setdefault("SDL_AUDIODRIVER", "dummy")
    e.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
    e.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    # Runs go side by side: one rasterizer thread each keeps the software GL
    # driver from starting a thread per core in every one of them.
    e.setdefault("LP_NUM_THREADS", "1")
    return e


def play(binary, script_text, seed, workdir, timeout, size="1024x768", scene=None):
    """Runs one script in workdir; returns (exit code or None on a hang, stderr, log lines)."""
    script = os.path.join(workdir, "script.txt")
    with open(script, "w") as f:
        f.write(script_text)
    log = os.path.join(workdir, "log.jsonl")
    cmd = [binary, "--headless", "--seed", str(seed), "--size", size,
           "--store", os.path.join(workdir, "store.txt"), "--log", log, "--script", script]
    if scene:
        cmd += ["--scene", scene]
    try:
        p = subprocess.run(cmd, cwd=workdir, env=env(), stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, timeout=timeout)
        code, err = p.returncode, p.stderr.decode(errors="replace")
    except subprocess.TimeoutExpired as t:
        code, err = None, (t.stderr or b"").decode(errors="replace")
    lines = []
    if os.path.exists(log):
        with open(log, errors="replace") as f:
            lines = f.readlines()
    return code, err, lines


def scene_names(binary, scratch):
    """Every scene the program can open by name, from its own answer to an unknown one."""
    p = subprocess.run([binary, "--headless", "--scene", "?", "--store", os.path.join(scratch, "names.txt")],
                       env=env(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
    m = re.search(r"valid names are (.*)", p.stderr.decode(errors="replace"))
    return [n.strip() for n in m.group(1).split(",")] if m else []


def points_wide(size):
    """The window's width in points for a screen of WxH pixels."""
    w, _, h = size.partition("x")
    return -(-int(w) * H // int(h))


def buttons_of(dump_path):
    """Centres of the visible buttons of a dumped scene, and the scene's name."""
    with open(dump_path) as f:
        root = json.load(f)
    found = []
    _, _, width, height = root.get("box", [0, 0, 1, H])

    def walk(n):
        if not n.get("visible", True):
            return
        kind, tex = n.get("type", ""), n.get("texture", "").lower()
        if kind.startswith("MenuItem") or (kind == "Sprite" and ("button" in tex or "play" in tex)):
            x, y, w, h = n["box"]
            cx, cy = x + w / 2, y + h / 2
            if 0 < cx < width and 0 < cy < height and w > 0 and h > 0:
                found.append((round(cx), round(cy)))
        for c in n.get("children", []):
            walk(c)

    walk(root)
    return root.get("name", ""), found


def discover(binary, scratch, timeout, jobs, size):
    """The Play button's centre and the picker's button centres at one window size, by trying."""
    d = tempfile.mkdtemp(dir=scratch)
    play(binary, "wait 1.5\ndump title.json\n", 1, d, timeout, size)
    title, candidates = buttons_of(os.path.join(d, "title.json"))
    def after(xy):
        dd = tempfile.mkdtemp(dir=scratch)
        play(binary, "wait 1.5\ntap %d %d\nwait 1.5\ndump after.json\n" % xy, 1, dd, timeout, size)
        path = os.path.join(dd, "after.json")
        return (xy,) + buttons_of(path) if os.path.exists(path) else None

    best = None
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for tried in pool.map(after, candidates):
            if tried and tried[1] != title and (best is None or len(tried[2]) > len(best[2])):
                best = tried
    return title, best


class Storm:
    def __init__(self, rng, play_at, picker, width, sizes):
        self.rng, self.play_at, self.picker = rng, play_at, picker
        self.width, self.sizes = width, sizes
        self.lines, self.events, self.clock = [], 0, 0.0
        self.held = set()  # fingers down
        self.together = False  # whether two fingers were ever down at once

    def emit(self, line, seconds=0.0, event=True):
        self.lines.append(line)
        self.clock += seconds
        self.events += event

    def point(self):
        r = self.rng
        # Now and then just off the window's edge, where a finger can slip.
        if r.random() < 0.05:
            return r.randint(-20, self.width + 20), r.randint(-20, H + 20)
        return r.randint(0, self.width - 1), r.randint(0, H - 1)

    def finger(self, n, verb, xy):
        self.emit("%s %d %d %d" % ((verb,) + xy + (n,)))
        if verb == "down":
            self.together |= bool(self.held - {n})
            self.held.add(n)
        elif verb == "up":
            self.held.discard(n)

    def stroke(self, n):
        """A tap, drag or fast path of finger n."""
        r = self.rng
        self.together |= bool(self.held - {n})
        roll = r.random()
        if roll < 0.4:
            self.emit("tap %d %d %d" % (self.point() + (n,)))
        elif roll < 0.7:
            s = round(r.choice([0.02, 0.05, r.uniform(0.05, 1.5)]), 3)
            self.emit("drag %d %d %d %d %s %d" % (self.point() + self.point() + (s, n)), s)
        else:
            s = round(r.choice([0.01, 0.05, r.uniform(0.05, 2.5)]), 3)
            pts = " ".join("%d %d" % self.point() for _ in range(r.randint(2, 8)))
            self.emit("path %s %s %d" % (s, pts, n), s)

    def several_fingers(self):
        r = self.rng
        roll = r.random()
        if roll < 0.45:
            # One finger holds (a tool, a piece, a button) while another plays;
            # either may lift first, or the holder stays down.
            holder = r.randint(1, FINGERS)
            self.finger(holder, "down", r.choice([self.point(), r.choice(self.picker + [self.play_at])]))
            if r.random() < 0.5:
                self.finger(holder, "move", self.point())
            other = r.choice([n for n in range(1, FINGERS + 1) if n != holder])
            for _ in range(r.randint(1, 3)):
                self.stroke(other)
                if r.random() < 0.3:
                    self.finger(holder, "move", self.point())
            if r.random() < 0.85:
                self.finger(holder, "up", self.point())
        elif roll < 0.8:
            # Up to five fingers pressing together, moving, lifting in any order.
            fingers = r.sample(range(1, FINGERS + 1), r.randint(2, FINGERS))
            for n in fingers:
                self.finger(n, "down", self.point())
            for _ in range(r.randint(0, 6)):
                self.finger(r.choice(fingers), "move", self.point())
            r.shuffle(fingers)
            for n in fingers[: r.randint(0, len(fingers))]:
                self.finger(n, "up", self.point())
        else:
            # The app leaves with fingers down: the system cancels them.
            for n in r.sample(range(1, FINGERS + 1), r.randint(1, 3)):
                self.finger(n, "down", self.point())
            self.emit("background")
            self.held.clear()
            self.wait(0.0, 0.3)
            self.emit("foreground")

    def navigate(self, target):
        self.emit("wait 1.5", 1.5, False)
        self.emit("tap %d %d" % self.play_at)
        self.emit("wait 1.5", 1.5, False)
        self.emit("tap %d %d" % target)
        w = round(self.rng.uniform(0.3, 2.0), 2)
        self.emit("wait %s" % w, w, False)

    def wait(self, lo, hi):
        w = round(self.rng.uniform(lo, hi), 3)
        self.emit("wait %s" % w, w)

    def lose_context(self, chance):
        # A phone loses its context whenever it likes, also under a rubbing finger.
        if self.rng.random() < chance:
            self.emit("lose_context")

    def step(self):
        r = self.rng
        self.lose_context(0.02)
        roll = r.random()
        if roll < 0.22:
            self.emit("tap %d %d" % self.point())
        elif roll < 0.30:
            self.emit("tap %d %d" % r.choice(self.picker + [self.play_at]))
        elif roll < 0.44:
            s = round(r.choice([0.02, 0.05, r.uniform(0.05, 1.5)]), 3)
            self.emit("drag %d %d %d %d %s" % (self.point() + self.point() + (s,)), s)
        elif roll < 0.58:
            s = round(r.choice([0.01, 0.05, r.uniform(0.05, 2.5)]), 3)
            pts = " ".join("%d %d" % self.point() for _ in range(r.randint(2, 14)))
            self.emit("path %s %s" % (s, pts), s)
        elif roll < 0.63:
            # A finger held down over a few frames, sometimes never lifted.
            self.finger(1, "down", self.point())
            for _ in range(r.randint(0, 6)):
                self.finger(1, "move", self.point())
                self.lose_context(0.1)
                if r.random() < 0.5:
                    self.wait(0.0, 0.05)
            if r.random() < 0.85:
                self.finger(1, "up", self.point())
        elif roll < 0.70:
            self.several_fingers()
        elif roll < 0.705:
            # The window takes another shape; the scene running keeps its own.
            self.emit("resize %s" % r.choice(self.sizes))
        elif roll < 0.73:
            self.emit("back")
        elif roll < 0.78:
            self.emit("native %s" % r.choice(NATIVES))
        elif roll < 0.81:
            self.emit("background")
            if r.random() < 0.8:
                self.wait(0.0, 0.5)
                self.emit("foreground")
        elif roll < 0.83:
            self.emit("foreground")
        elif roll < 0.95:
            self.wait(0.0, 0.1)
        elif roll < 0.98:
            self.wait(0.3, 3.0)
        else:
            # Back out to the picker through the dialog and into another button.
            self.emit("back")
            self.wait(0.2, 1.0)
            self.emit("native KeybackCalled")
            self.wait(1.0, 1.6)
            self.emit("tap %d %d" % r.choice(self.picker))
            self.wait(0.3, 2.0)


def make_script(seed, play_at, picker, target, events, width, sizes, scene=None):
    s = Storm(random.Random(seed), play_at, picker, width, sizes)
    if scene:
        # Opened by name: scenes only a finished activity leads to are stormed too.
        s.lines.append("# monkey seed %d, opened in %s" % (seed, scene))
        s.emit("wait 1", 1.0, False)
    else:
        s.lines.append("# monkey seed %d, into the picker button at %d %d" % ((seed,) + target))
        s.navigate(target)
    while s.events < events:
        s.step()
    s.emit("wait 1", 1.0, False)
    s.emit("dump end.json", 0, False)
    return "\n".join(s.lines) + "\n", s


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin", required=True, help="the program, best built with ASan + UBSan")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--events", type=int, default=120, help="input events a run")
    ap.add_argument("--runs", type=int, default=0, help="runs (default: one a picker button)")
    ap.add_argument("--minutes", type=float, default=0, help="keep starting runs this long instead")
    ap.add_argument("--jobs", type=int, default=max(1, len(os.sched_getaffinity(0)) // 2))
    ap.add_argument("--keep", required=True, help="folder for failing runs' scripts")
    ap.add_argument("--finish-every", type=int, default=1,
                    help="follow every Kth run that ends in an activity with its finisher")
    ap.add_argument("--timeout", type=float, default=300, help="seconds before a run counts as hung")
    # A window of the same shape in fewer pixels plays the same points and
    # only rasterizes less, which is most of a run's time: 256x192 is
    # 1024 x 768 points, 133x256 the narrow 399, 180x320 a 9:16 portrait,
    # 569x256 a 20:9 phone.
    ap.add_argument("--size", default="1024x768",
                    help="window pixels, or a comma list taken in turn run by run (e.g. 256x192,1024x768)")
    a = ap.parse_args()

    binary = os.path.abspath(a.bin)
    sizes = a.size.split(",")
    for s in sizes:
        w, _, h = s.partition("x")
        if not (w.isdigit() and h.isdigit() and int(w) > 0 and int(h) > 0):
            sys.exit("monkey: --size wants sizes like 1024x768, not %r" % s)
    os.makedirs(a.keep, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="monkey.")
    started = time.time()
    try:
        # The menus follow the window's width: learn them at each width once.
        # Where none leads anywhere (a title too narrow for its buttons), the
        # runs at that width tap where the first size's buttons are.
        menus = {}
        for size in sizes:
            width = points_wide(size)
            if width in menus:
                continue
            title, best = discover(binary, scratch, a.timeout, a.jobs, size)
            if best is None:
                if not menus:
                    sys.exit("monkey: at %s no button of the title screen leads to another scene" % size)
                menus[width] = next(iter(menus.values()))
                print("monkey: %d points wide: no button of %s leads to another scene; "
                      "tapping where the first size has them" % (width, title))
                continue
            play_at, picker_name, picker = best
            menus[width] = (play_at, picker)
            print("monkey: %d points wide: %s -> Play at %d %d -> %s with %d buttons" %
                  ((width, title) + play_at + (picker_name, len(picker))))
        named = scene_names(binary, scratch)
        # Each round: once into every picker button, then once into every scene by name.
        round_len = max(len(p) for _, p in menus.values()) + len(named)
        runs = a.runs or (0 if a.minutes else round_len)
        deadline = started + a.minutes * 60 if a.minutes else None

        def one(i):
            seed = a.seed * 100000 + i
            size = sizes[i % len(sizes)]
            width = points_wide(size)
            play_at, picker = menus[width]
            k = i % round_len
            buttons = round_len - len(named)
            target = picker[k % len(picker)]
            scene = named[k - buttons] if k >= buttons else None
            text, storm = make_script(seed, play_at, picker, target, a.events, width, sizes, scene)

            def run(script):
                d = tempfile.mkdtemp(dir=scratch)
                code, err, log = play(binary, script, seed, d, a.timeout, size, scene)
                if code != 0 and leak_checker_fault(err) and not SANITIZER.search(err):
                    # Same seed, same script: the game does the same again, so a
                    # real fault shows a second time; the checker's does not.
                    shutil.rmtree(d, ignore_errors=True)
                    d = tempfile.mkdtemp(dir=scratch)
                    code, err, log = play(binary, script, seed, d, a.timeout, size, scene)
                    return d, code, err, log, True
                return d, code, err, log, False

            d, code, err, log, replayed = run(text)
            ended = dumped_scene(os.path.join(d, "end.json"))
            # A dump taken while one scene fades into the next shows the one
            # leaving: only a scene the log last entered is where the run ended.
            entered = re.findall(r'"ev":"scene","name":"([^"]*)"', "".join(log))
            settled = ended is not None and entered[-1:] == [ended[0]]
            # A run that ends inside an activity with an end is played again
            # from the same store and seed with the finisher after it, moved
            # to the width the scene was laid out for: the game does the same
            # again, so the finisher starts from the very state the storm left.
            check = None
            if (settled and ended[0] in FINISHERS and code == 0
                    and not SANITIZER.search(err) and i % a.finish_every == 0):
                pattern = end_of(*ended)
                gear = open_settings_gear(os.path.join(d, "end.json"))
                shutil.rmtree(d, ignore_errors=True)
                wide = ended[1] != widen.BASE_WIDTH
                body = finisher_body(ended[0], ended[1], learnt(ended[0]) if wide else None)
                d, code, err, log, again = run(text + finisher(storm, body, gear))
                replayed |= again
                if dumped_scene(os.path.join(d, "end.json")) != ended:
                    check = "diverged"
                else:
                    check = verdict(log, ended[0], pattern)
            events = storm.events
            finished = ended is not None
            scenes = set(re.findall(r'"ev":"scene","name":"([^"]*)"', "".join(log)))
            bad = code != 0 or SANITIZER.search(err) is not None or check == "stuck"
            kept = None
            if bad:
                kept = os.path.join(a.keep, "monkey-%d.txt" % seed)
                shutil.copy(os.path.join(d, "script.txt"), kept)
                with open(kept + ".stderr", "w") as f:
                    f.write(err)
                with open(kept + ".log.jsonl", "w") as f:
                    f.writelines(log)
            shutil.rmtree(d, ignore_errors=True)
            return dict(seed=seed, size=size, scene=scene, events=events, finished=finished, code=code, bad=bad, kept=kept,
                        scenes=scenes, sanitizer=bool(SANITIZER.search(err)), err=err, replayed=replayed,
                        together=storm.together, check=check, ended=ended and ended[0])

        learnt = Learnt(binary, scratch)
        results = []
        with ThreadPoolExecutor(max_workers=a.jobs) as pool:
            pending, i = set(), 0
            while True:
                while len(pending) < a.jobs and ((deadline is None and i < runs) or
                                                 (deadline is not None and time.time() < deadline)):
                    pending.add(pool.submit(one, i))
                    i += 1
                if not pending:
                    break
                done = next(iter(pending))
                for f in list(pending):
                    if f.done():
                        done = f
                        break
                else:
                    time.sleep(0.2)
                    continue
                pending.remove(done)
                r = done.result()
                results.append(r)
                if r["bad"]:
                    why = "exit %s%s" % (r["code"], ", sanitizer report" if r["sanitizer"] else "")
                    if r["check"] == "stuck":
                        why = "%s left unfinishable" % r["ended"]
                    print("monkey: run %d FAILED (%s); reproducer: %s" % (r["seed"], why, r["kept"]))
                    print("  replay: %s --headless --seed %d --size %s --store %s --script %s%s" %
                          (binary, r["seed"], r["size"], r["kept"] + ".store", r["kept"],
                           " --scene " + r["scene"] if r["scene"] else ""))
                    for line in [l for l in r["err"].splitlines() if SANITIZER.search(l)][:5]:
                        print("  " + line)
        scenes = set().union(*[r["scenes"] for r in results]) if results else set()
        events = sum(r["events"] for r in results)
        early = sum(1 for r in results if not r["finished"] and not r["bad"])
        crashes = sum(1 for r in results if r["bad"] and r["check"] != "stuck")
        stuck = sum(1 for r in results if r["check"] == "stuck")
        together = sum(1 for r in results if r["together"])
        checks = {}
        for r in results:
            if r["check"]:
                checks.setdefault(r["ended"], []).append(r["check"])
        reports = sum(1 for r in results if r["sanitizer"])
        replays = sum(1 for r in results if r["replayed"])
        print("monkey: %d runs, %d events, %d crashes, %d sanitizer reports, %d runs ended early by the game, "
              "%d runs played again after a fault of the leak checker itself, %.0f s; scenes reached: %s" %
              (len(results), events, crashes, reports, early, replays, time.time() - started,
               " ".join(sorted(scenes))))
        print("monkey: two fingers down at once in %d of %d runs (%.0f%%)" %
              (together, len(results), 100.0 * together / max(1, len(results))))
        print("monkey: finisher after %d runs ending in an activity with an end, %d left unfinishable%s" %
              (sum(len(c) for c in checks.values()), stuck,
               "".join("; %s %d finished, %d left for another scene first, %d stuck, %d replays diverged" %
                       (n, c.count("finished"), c.count("left"), c.count("stuck"), c.count("diverged"))
                       for n, c in sorted(checks.items()))))
        return 1 if crashes or stuck else 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

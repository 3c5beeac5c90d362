#!/usr/bin/env python3
"""Plays every activity's playthrough with --frames and prints, per activity
and window, what its frames cost: max, 99th percentile and frames over budget
of each measure the recorder keeps.

    bench/frames.py QUILLMERE [--widths 1024,1707] [--readme bench/README.md]
                    [--keep DIR] [--jobs N] [--only petcare,horsecare]

The playthroughs are written for a 1024-point window; each plays there, and
on a wider one moved piece by piece as its scenes lay out there
(tests/playthroughs/widen.py); a run whose scenes, step chimes or bursts
differ from the 1024 one's is marked "(lost)": its figures are not of a
whole play. --readme replaces the table between the "frames table" markers
of that file. --keep leaves each run's frames JSON and log there
(NAME-WIDTH.json, .jsonl).
"""

import argparse
import concurrent.futures
import json
import math
import os
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
PLAYTHROUGHS = HERE.parent / "tests" / "playthroughs"
sys.dont_write_bytecode = True
sys.path.insert(0, str(PLAYTHROUGHS))
import widen  # noqa: E402

# Every activity from the picker (or the scene it is given) to its end.
ACTIVITIES = [
    ("Pet care", "petcare"),
    ("Room cleaning", "roomcleaning"),
    ("Horse care", "horsecare"),
    ("Carriage", "carriage"),
    ("Carriage decoration", "dressup_carriage"),
    ("Plantation", "plantation"),
    ("Make-up", "dressup_makeup"),
    ("Dress-up", "dressup_dressup"),
]

# Column, measure key, how its figures are printed.
COLUMNS = [
    ("fill", "fill", "{:.2f}"),
    ("clear", "clear", "{:.2f}"),
    ("draws", "drawCalls", "{:.0f}"),
    ("allocs", "allocs", "{:.0f}"),
    ("driver allocs", "allocsDriver", "{:.0f}"),
    ("CPU ms", "cpu_ms", "{:.2f}"),
    ("wall ms", "wall_ms", "{:.1f}"),
    ("upload MiB", "upload_MiB", "{:.2f}"),
    ("tex MiB", "tex_MiB", "{:.1f}"),
    ("anon MiB", "anon_MiB", "{:.1f}"),
]

MARK_BEGIN = "<!-- frames table: bench/frames.py writes from here -->"
MARK_END = "<!-- frames table: end -->"

def play(binary, name, width, keep, slopes=None):
    """One run of the playthrough at width, its points moved by slopes (widen.learn())."""
    text = (PLAYTHROUGHS / (name + ".txt")).read_text()
    # The checks' screenshots and dumps are not play: encoding a PNG costs
    # 50,000 allocations and 200 ms in the frame after it.
    script_text = widen.widen(text, width, slopes, plays_only=True)
    with tempfile.TemporaryDirectory(prefix="qm-frames-") as tmp:
        tmp = pathlib.Path(tmp)
        script = tmp / "script.txt"
        script.write_text(script_text)
        frames = tmp / "frames.json"
        log = tmp / "log.jsonl"
        cmd = [binary, "--headless", "--seed", "1", "--size", f"{width}x768",
               "--store", str(tmp / "store"), "--log", str(log),
               "--script", str(script), "--frames", str(frames)] + widen.markers(text)[0]
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        run = subprocess.run(cmd, cwd=tmp, env=env, capture_output=True, text=True)
        if run.returncode != 0 or not frames.exists():
            return {"error": f"exit {run.returncode}: {run.stderr.strip()[-300:]}"}
        data = json.loads(frames.read_text())
        if keep:
            keep.mkdir(parents=True, exist_ok=True)
            (keep / f"{name}-{width}.json").write_text(frames.read_text())
            (keep / f"{name}-{width}.jsonl").write_text(log.read_text())
        events = [json.loads(l) for l in log.read_text().splitlines() if l.strip()]
        result = {"summary": data["summary"], "frames": data["frames"], "progress": progress(events)}
        span = completion_span(events, data)
        if span:
            result["completion"] = summarise(data, *span)
        return result


def progress(events):
    """How far a run got: the scenes it went through, the steps and tasks it
    finished (their chimes and bursts) and whether it reached the cheer."""
    def count(pred):
        return sum(1 for e in events if pred(e))
    return {
        "scenes": [e["name"] for e in events if e.get("ev") == "scene"],
        "chimes": count(lambda e: e.get("ev") == "sound" and e.get("file") == "ToolComplete.mp3"),
        "bursts": count(lambda e: e.get("ev") == "particle"),
        "cheers": count(lambda e: e.get("ev") == "sound" and e.get("file") == "cheering.mp3"),
    }


def completion_span(events, data):
    """Frames from the completion view's cheer to the next scene (or the
    end): the state play reaches, not a scene opened at its end."""
    cheer = next((e["t"] for e in events if e.get("ev") == "sound" and e.get("file") == "cheering.mp3"), None)
    if cheer is None:
        return None
    leave = next((e["t"] for e in events if e.get("ev") == "scene" and e["t"] > cheer), None)
    first = int(round(cheer * 60))
    last = int(round(leave * 60)) if leave is not None else data["frames"]
    return (first, last) if last > first else None


def summarise(data, first, last):
    """The recorder's summary over frames [first, last): max, nearest-rank
    99th percentile, frames over budget."""
    out = {"frames": last - first}
    summary = {}
    for key, values in data["perFrame"].items():
        part = sorted(values[first:last])
        budget = data["summary"][key]["budget"]
        rank = max(1, min(len(part), math.ceil(0.99 * len(part))))
        summary[key] = {"max": part[-1], "p99": part[rank - 1], "budget": budget,
                        "over": sum(1 for v in part if v > budget)}
    out["summary"] = summary
    return out


def cell(s, key, fmt):
    m = s[key]
    return f"{fmt.format(m['max'])} / {fmt.format(m['p99'])} / {m['over']}"


def table(results, widths, base=widen.BASE_WIDTH):
    lines = []
    notes = []
    head = ["Activity", "window", "frames"] + [c[0] for c in COLUMNS]
    lines.append("| " + " | ".join(head) + " |")
    lines.append("|" + "|".join(["---"] * 2 + ["---:"] * (len(head) - 2)) + "|")
    for title, name in ACTIVITIES:
        for w in widths:
            r = results[(name, w)]
            if "error" in r:
                lines.append(f"| {title} | {w} | failed: {r['error']} |")
                continue
            label = title
            played = results[(name, base)].get("progress")
            if w != base and played and r["progress"] != played:
                label += " (lost)"
                got = r["progress"]
                notes.append(f"{title} at {w}: the playthrough's taps miss on this window "
                             f"(scenes {', '.join(got['scenes'])}; {got['chimes']} step chimes, "
                             f"{got['bursts']} bursts, against {played['chimes']} and {played['bursts']} "
                             f"at {base}), so its figures are not of a whole play.")
            row = [label, str(w), str(r["frames"])] + [cell(r["summary"], k, f) for _, k, f in COLUMNS]
            lines.append("| " + " | ".join(row) + " |")
            if "completion" in r:
                c = r["completion"]
                row = [title + ", completion", str(w), str(c["frames"])] + [
                    cell(c["summary"], k, f) for _, k, f in COLUMNS]
                lines.append("| " + " | ".join(row) + " |")
    if notes:
        lines.append("")
        lines += ["(lost) " + n for n in notes]
    budgets = next((r["summary"] for r in results.values() if "summary" in r), None)
    if budgets:
        lines.append("")
        lines.append("Budgets (a frame over one counts in the third figure): " + ", ".join(
            f"{c[0]} {budgets[c[1]]['budget']:g}" for c in COLUMNS) + ".")
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("binary")
    ap.add_argument("--widths", default="1024,1707")
    ap.add_argument("--readme")
    ap.add_argument("--keep", type=pathlib.Path)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--only", help="playthrough names (comma-separated) to play, for a quicker look")
    args = ap.parse_args()
    if args.only:
        if args.readme:
            sys.exit("--readme takes the whole table: leave --only out")
        wanted = args.only.split(",")
        unknown = set(wanted) - {name for _, name in ACTIVITIES}
        if unknown:
            sys.exit("no such playthrough: " + ", ".join(sorted(unknown)))
        ACTIVITIES[:] = [a for a in ACTIVITIES if a[1] in wanted]
    binary = str(pathlib.Path(args.binary).resolve())
    widths = [int(w) for w in args.widths.split(",")]
    base = widen.BASE_WIDTH
    wider = [w for w in widths if w != base]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        # How each playthrough's points move to a wider window, learnt from
        # runs of its own (with a dump before every touch, which costs
        # frames); 1024 always plays, as what the wider runs must match.
        learnt = {name: pool.submit(widen.learn, binary, (PLAYTHROUGHS / (name + ".txt")).read_text())
                  for _, name in ACTIVITIES} if wider else {}

        def moved(name, w):
            try:
                slopes, _ = learnt[name].result()
            except RuntimeError as e:
                return {"error": str(e)}
            return play(binary, name, w, args.keep, slopes)

        futures = {(name, base): pool.submit(play, binary, name, base, args.keep) for _, name in ACTIVITIES}
        futures.update({(name, w): pool.submit(moved, name, w) for _, name in ACTIVITIES for w in wider})
        results = {run: f.result() for run, f in futures.items()}
    text = table(results, widths)
    print(text)
    if args.readme:
        readme = pathlib.Path(args.readme)
        body = readme.read_text()
        if MARK_BEGIN not in body or MARK_END not in body:
            sys.exit(f"{readme}: no frames table markers")
        before, rest = body.split(MARK_BEGIN, 1)
        _, after = rest.split(MARK_END, 1)
        readme.write_text(before + MARK_BEGIN + "\n\n" + text + "\n\n" + MARK_END + after)
    return 1 if any("error" in r for r in results.values()) else 0


if __name__ == "__main__":
    sys.exit(main())

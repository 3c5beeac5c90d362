#!/usr/bin/env python3
"""Plays every activity's playthrough with --frames and prints, per activity
and window, what its frames cost: max, 99th percentile and frames over budget
of each measure the recorder keeps.

    bench/frames.py QUILLMERE [--widths 1024,1707] [--readme bench/README.md]
                    [--keep DIR] [--jobs N]

The playthroughs are written for a 1024-point window; on a wider one every x
moves by half the extra width, which holds where a scene centres on the
window; a run whose scenes, step chimes or bursts differ from the first
width's is marked "(lost)": its figures are not of a whole play. --readme
replaces the table between the "frames table" markers of that file. --keep
leaves each run's frames JSON and log there (NAME-WIDTH.json, .jsonl).
"""

import argparse
import concurrent.futures
import json
import math
import os
import pathlib
import shlex
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
PLAYTHROUGHS = HERE.parent / "tests" / "playthroughs"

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

X_FIRST = {"tap": [1], "down": [1], "move": [1], "up": [1], "drag": [1, 3]}


def widened(script_text, dx):
    """The script with every x moved by dx points, without its shots and dumps."""
    out = []
    for line in script_text.splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            out.append(line)
            continue
        cmd = words[0]
        if cmd in ("shot", "dump"):
            # The checks' screenshots and dumps are not play: encoding a PNG
            # costs 50,000 allocations and 200 ms in the frame after it.
            continue
        if cmd in X_FIRST:
            for i in X_FIRST[cmd]:
                words[i] = str(float(words[i]) + dx)
        elif cmd == "path":
            for i in range(2, len(words) - 1, 2):
                words[i] = str(float(words[i]) + dx)
        out.append(" ".join(words))
    return "\n".join(out) + "\n"


def flags_of(script_text):
    flags = []
    for line in script_text.splitlines():
        if line.startswith("# flags:"):
            flags += shlex.split(line[len("# flags:"):])
        elif line and not line.startswith("#"):
            break
    return flags


def play(binary, name, width, keep):
    text = (PLAYTHROUGHS / (name + ".txt")).read_text()
    with tempfile.TemporaryDirectory(prefix="qm-frames-") as tmp:
        tmp = pathlib.Path(tmp)
        script = tmp / "script.txt"
        script.write_text(widened(text, (width - 1024) / 2))
        frames = tmp / "frames.json"
        log = tmp / "log.jsonl"
        cmd = [binary, "--headless", "--seed", "1", "--size", f"{width}x768",
               "--store", str(tmp / "store"), "--log", str(log),
               "--script", str(script), "--frames", str(frames)] + flags_of(text)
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


def table(results, widths):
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
            played = results[(name, widths[0])].get("progress")
            if w != widths[0] and played and r["progress"] != played:
                label += " (lost)"
                got = r["progress"]
                notes.append(f"{title} at {w}: the playthrough's taps miss on this window "
                             f"(scenes {', '.join(got['scenes'])}; {got['chimes']} step chimes, "
                             f"{got['bursts']} bursts, against {played['chimes']} and {played['bursts']} "
                             f"at {widths[0]}), so its figures are not of a whole play.")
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
    args = ap.parse_args()
    binary = str(pathlib.Path(args.binary).resolve())
    widths = [int(w) for w in args.widths.split(",")]
    runs = [(name, w) for _, name in ACTIVITIES for w in widths]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {run: pool.submit(play, binary, run[0], run[1], args.keep) for run in runs}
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

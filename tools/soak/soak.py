#!/usr/bin/env python3
"""Random-input soak of shipped levels: plays each level headless, again and again, with
random presses of left, right, jump and pause, and reports crashes, values that are not
numbers in the trace, and the memory each run peaked at.

    tools/soak/soak.py --binary build/release/rollquest --levels 0-4 --minutes 60 --processes 3

Each run is one random replay of a level (it ends when the level is won or lost, or after
--run-seconds of game time). Exit status 1 when any run crashed or traced a NaN or an
infinity. Not part of CI: it is meant to run for an hour per level.
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import threading
import time

NOT_A_NUMBER = re.compile(r"\b(nan|-?inf(inity)?)\b", re.IGNORECASE)


def random_replay(level, steps, rng):
    events = []
    held = set()
    step = rng.randint(1, 20)
    while step < steps:
        control = rng.choices(["left", "right", "jump", "pause"], weights=[3, 5, 4, 1])[0]
        if control == "pause":
            # A pause press opens the pause page; the next one (a few steps on) closes it.
            events.append({"step": step, "press": "pause"})
            events.append({"step": step + 1, "release": "pause"})
            events.append({"step": step + rng.randint(5, 60), "press": "pause"})
            events.append({"step": step + rng.randint(61, 70), "release": "pause"})
            step += 71
        elif control in held:
            events.append({"step": step, "release": control})
            held.discard(control)
        else:
            events.append({"step": step, "press": control})
            held.add(control)
        step += rng.randint(1, 90)
    events.sort(key=lambda e: e["step"])
    return {"level": level, "events": events}


def peak_rss_kb(pid, stop, peak):
    while not stop.is_set():
        try:
            with open(f"/proc/{pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        peak[0] = max(peak[0], int(line.split()[1]))
        except OSError:
            return
        stop.wait(0.2)


def one_run(binary, level, run_seconds, seed, workdir):
    rng = random.Random(seed)
    replay = random_replay(level, int(run_seconds / 0.02), rng)
    path = os.path.join(workdir, f"soak_{level}_{seed}.json")
    with open(path, "w") as f:
        json.dump(replay, f)
    data = os.path.join(workdir, f"data_{level}_{seed}")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software")
    proc = subprocess.Popen([binary, "--headless", "--replay", path, "--seconds", str(run_seconds), "--trace",
                             "--data-dir", data, "--no-log"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, env=env)
    stop, peak = threading.Event(), [0]
    watcher = threading.Thread(target=peak_rss_kb, args=(proc.pid, stop, peak))
    watcher.start()
    out, err = proc.communicate()
    stop.set()
    watcher.join()
    lines = out.splitlines()
    summary = {}
    if lines:
        try:
            summary = json.loads(lines[-1])
        except ValueError:
            pass
    nan_lines = [l for l in lines if NOT_A_NUMBER.search(l)]
    result = {"level": level, "seed": seed, "code": proc.returncode, "result": summary.get("result"),
              "sim_s": summary.get("sim_s", 0.0), "rss_kb": peak[0], "nan": nan_lines[:3],
              "err": err[-500:] if proc.returncode != 0 else ""}
    if proc.returncode == 0 and not nan_lines:
        os.remove(path)
    subprocess.run(["rm", "-rf", data])
    return result


def parse_levels(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default="build/release/rollquest")
    ap.add_argument("--levels", default="0-4")
    ap.add_argument("--minutes", type=float, default=60.0, help="wall minutes per level")
    ap.add_argument("--processes", type=int, default=3)
    ap.add_argument("--run-seconds", type=float, default=120.0, help="game seconds per run at most")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()

    workdir = tempfile.mkdtemp(prefix="rq_soak_")
    failures = 0
    report = {}
    for level in parse_levels(args.levels):
        deadline = time.time() + args.minutes * 60.0
        runs = []
        seed = args.seed * 1000003 + level * 100000
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.processes) as pool:
            pending = set()
            while time.time() < deadline or pending:
                while time.time() < deadline and len(pending) < args.processes:
                    seed += 1
                    pending.add(pool.submit(one_run, args.binary, level, args.run_seconds, seed, workdir))
                done, pending = concurrent.futures.wait(pending, return_when=concurrent.futures.FIRST_COMPLETED)
                for d in done:
                    r = d.result()
                    runs.append(r)
                    if r["code"] != 0 or r["nan"]:
                        failures += 1
                        print(json.dumps(r), file=sys.stderr, flush=True)
        rss = [r["rss_kb"] for r in runs if r["rss_kb"]]
        half = len(rss) // 2
        report[level] = {
            "runs": len(runs),
            "sim_s": round(sum(r["sim_s"] or 0 for r in runs), 1),
            "wins": sum(1 for r in runs if r["result"] == "win"),
            "losses": sum(1 for r in runs if r["result"] == "lose"),
            "crashes": sum(1 for r in runs if r["code"] != 0),
            "nan_runs": sum(1 for r in runs if r["nan"]),
            "rss_mb_first_half_max": round(max(rss[:half] or [0]) / 1024, 1),
            "rss_mb_second_half_max": round(max(rss[half:] or [0]) / 1024, 1),
        }
        print(json.dumps({"level": level, **report[level]}), flush=True)
    print(f"soak: {failures} failing runs; kept replays of failures in {workdir}", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

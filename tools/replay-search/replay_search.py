#!/usr/bin/env python3
"""Finds a control timeline that wins a level, by playing the game headless.

    tools/replay-search/replay_search.py --level 2 --out content/replays/GrassField_02.json

It starts from "hold right from the first step" and plays it. Wherever the ball falls out
of the level or gets stuck, it tries jumps (with --brakes also short brakes) in the moments
before the failure, keeps the one that carries the ball furthest, and plays again, until the gate is
passed. Every try is a whole run of the game from its start (`--headless --replay FILE
--trace`), so what is found is exactly what the game does with that timeline: runs are
deterministic.

The game's trace prints a probe every half second of game time; this tool reads the ball's
position, status and lives from it, and the run's result from the summary line at the end.
"""
import argparse
import atexit
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Ball statuses of a ball that has fallen out of the level or lost it.
BLOCKED = {"Block", "Die"}


class Timeline:
    """Right is held from `start` on; jumps are (step, hold) presses of the jump control;
    brakes are (step, hold) spans where right is let go and left is held."""

    # Clicks every timeline of the search carries (the answer to a skill offer, say):
    # (step, widget path), set from --click.
    clicks = []

    def __init__(self, start, jumps=(), brakes=()):
        self.start = start
        self.jumps = sorted(jumps)
        self.brakes = sorted(brakes)

    def with_jump(self, step, hold):
        return Timeline(self.start, self.jumps + [(step, hold)], self.brakes)

    def with_brake(self, step, hold):
        return Timeline(self.start, self.jumps, self.brakes + [(step, hold)])

    def events(self):
        ev = [(self.start, 0, "press", "right")]
        for s, h in self.brakes:
            ev += [(s, 0, "release", "right"), (s, 1, "press", "left"),
                   (s + h, 0, "release", "left"), (s + h, 1, "press", "right")]
        for s, h in self.jumps:
            ev += [(s, 2, "press", "jump"), (s + h, 2, "release", "jump")]
        ev += [(s, 3, "click", path) for s, path in Timeline.clicks]
        ev.sort()
        return [{"step": s, kind: control} for s, _, kind, control in ev]

    def replay(self, level):
        return {"level": level, "events": self.events()}


class Outcome:
    def __init__(self, result, probes, summary):
        self.result = result
        self.probes = probes
        self.summary = summary

    @property
    def won(self):
        return self.result == "win"


def ball_of(probe):
    """(x, y, status, lives) from a probe line, or None before the level's ball exists.
    The probe carries "ball": [x, y], "status" (the ball's status by name) and "lives"."""
    ball = probe.get("ball")
    if not isinstance(ball, list) or len(ball) < 2:
        return None
    return float(ball[0]), float(ball[1]), probe.get("status"), probe.get("lives")


class Runner:
    def __init__(self, args):
        self.args = args
        self.count = 0
        fd, self.path = tempfile.mkstemp(prefix="replay-search-", suffix=".json")
        os.close(fd)
        # Runs keep their preferences and player record apart from the player's own.
        self.data = tempfile.mkdtemp(prefix="replay-search-data-")

    def cleanup(self):
        shutil.rmtree(self.data, ignore_errors=True)
        if os.path.exists(self.path):
            os.remove(self.path)

    def play(self, timeline, seconds):
        self.count += 1
        with open(self.path, "w") as f:
            json.dump(timeline.replay(self.args.level), f)
        cmd = [a.format(binary=self.args.binary, replay=self.path, seconds=f"{seconds:.2f}", data=self.data)
               for a in self.args.runner.split()]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software")
        proc = subprocess.run(cmd, capture_output=True, text=True, env=env, cwd=ROOT)
        probes, summary = [], None
        for line in proc.stdout.splitlines():
            line = line.strip()
            if not line.startswith("{"):
                continue
            try:
                j = json.loads(line)
            except ValueError:
                continue
            if j.get("event") == "probe":
                b = ball_of(j)
                if b:
                    probes.append((float(j.get("t", 0)), int(j.get("step", 0))) + b)
            elif "result" in j:
                summary = j
        if summary is None:
            sys.exit(f"replay-search: no summary from {' '.join(cmd)}\n{proc.stderr[-2000:]}")
        return Outcome(summary.get("result"), probes, summary)


def assess(outcome, fall_y):
    """(score, failure_step): how far the ball got before it first fell or stuck, and the
    fixed step of that failure (None when nothing failed)."""
    best_x = None
    most_lives = None
    headway_step = None
    for _t, step, x, y, status, lives in outcome.probes:
        lost_life = lives is not None and most_lives is not None and lives < most_lives
        if lives is not None:
            most_lives = lives if most_lives is None else max(most_lives, lives)
        if y < fall_y or status in BLOCKED or lost_life:
            return (best_x if best_x is not None else x), step
        if best_x is None or x > best_x + 0.05:
            headway_step = step
        elif step - headway_step >= 100:  # 2 s of game time without headway: stuck
            return best_x, headway_step
        best_x = x if best_x is None else max(best_x, x)
    return (best_x if best_x is not None else -1e9), None


def load_timeline(path, start_step):
    """The jumps and brakes of a replay written by this tool, to search on from."""
    with open(path) as f:
        events = json.load(f)["events"]
    start = next((e["step"] for e in events if e.get("press") == "right"), start_step)
    downs = [e["step"] for e in events if e.get("press") == "jump"]
    ups = [e["step"] for e in events if e.get("release") == "jump"]
    # A brake is left held between two presses of right: dropping it would replay another run.
    lefts = [e["step"] for e in events if e.get("press") == "left"]
    rights = [e["step"] for e in events if e.get("release") == "left"]
    return Timeline(start, [(d, u - d) for d, u in zip(downs, ups)], [(d, u - d) for d, u in zip(lefts, rights)])


def search(args, runner):
    """The winning timeline and its outcome; exits with a message when it finds none."""
    timeline = Timeline(args.start_step)
    for spec in args.click:
        step, _, path = spec.partition(":")
        Timeline.clicks.append((int(step), path))
    if args.start_from:
        timeline = load_timeline(args.start_from, args.start_step)
    holds = [int(h) for h in args.jump_holds.split(",")]
    for round_no in range(args.max_rounds):
        out = runner.play(timeline, args.seconds)
        if out.won:
            return timeline, out
        score, fail = assess(out, args.fall_y)
        if fail is None:  # ran out of time while still moving on
            fail = out.probes[-1][1] if out.probes else int(args.seconds * 50)
        print(f"round {round_no}: reached x={score:.1f}, trouble near step {fail}; jumps at "
              f"{[s for s, _ in timeline.jumps]}", file=sys.stderr)

        # Candidates lie in the window before the trouble, after the last jump already made.
        lo = max(args.start_step, fail - args.window, max([s + h for s, h in timeline.jumps], default=0) + 2)
        best = None  # ((score, failure step), timeline, step)

        def consider(cand, step):
            nonlocal best
            o = runner.play(cand, args.seconds)
            if o.won:
                return o
            sc, f2 = assess(o, args.fall_y)
            key = (sc, f2 if f2 is not None else 1 << 30)
            if best is None or key > best[0]:
                best = (key, cand, step)
            return None

        # Jumps: every `coarse` steps over the window, then every step around the best.
        for step in range(lo, fail + 1, args.coarse):
            for hold in holds:
                cand = timeline.with_jump(step, hold)
                if (won := consider(cand, step)):
                    return cand, won
        if best is not None:
            around = best[2]
            for step in range(max(lo, around - args.coarse + 1), around + args.coarse):
                for hold in holds:
                    cand = timeline.with_jump(step, hold)
                    if (won := consider(cand, step)):
                        return cand, won
        if args.brakes:
            for step in range(lo, fail + 1, args.coarse):
                for hold in (6, 12, 20):
                    cand = timeline.with_brake(step, hold)
                    if (won := consider(cand, step)):
                        return cand, won
        if (best is None or best[0][0] <= score + 0.1) and args.pairs:
            # Short stepping stones need two jumps in quick succession: one alone carries
            # the ball over the stone or short of it, and neither gets further.
            for first in range(lo, fail + 1, args.coarse):
                for second in range(first + holds[0] + 4, min(first + args.window, fail + 60), args.coarse):
                    cand = timeline.with_jump(first, holds[0]).with_jump(second, holds[0])
                    if (won := consider(cand, first)):
                        return cand, won
        if best is None or best[0][0] <= score + 0.1:
            sys.exit(f"replay-search: no headway beyond x={score:.1f} (step {fail}); "
                     f"try a wider --window, other --jump-holds or --brakes")
        timeline = best[1]
    sys.exit(f"replay-search: no win within {args.max_rounds} rounds")


def default_binary():
    """$RQ_BINARY, else the most recently built rollquest under build/."""
    if os.environ.get("RQ_BINARY"):
        return os.environ["RQ_BINARY"]
    found = []
    for dirpath, _dirs, files in os.walk(os.path.join(ROOT, "build")):
        if "rollquest" in files:
            path = os.path.join(dirpath, "rollquest")
            if os.access(path, os.X_OK):
                found.append((os.path.getmtime(path), path))
    return max(found)[1] if found else os.path.join(ROOT, "build", "rollquest")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--level", type=int, required=True, help="global level index")
    p.add_argument("--out", help="where to write the winning replay (default: print it)")
    p.add_argument("--binary", default=None,
                   help="the rollquest program (default: $RQ_BINARY, else the newest build/*/rollquest)")
    p.add_argument("--runner",
                   default="{binary} --headless --replay {replay} --trace --seconds {seconds} --data-dir {data}",
                   help="command line of one run; {binary}, {replay}, {seconds} and {data} (a scratch data "
                        "folder) are filled in")
    p.add_argument("--seconds", type=float, default=90, help="game seconds one run may last")
    p.add_argument("--start-step", type=int, default=5, help="fixed step at which right is first pressed")
    p.add_argument("--window", type=int, default=150, help="fixed steps before a failure where jumps are tried")
    p.add_argument("--coarse", type=int, default=5, help="spacing of the first pass over the window")
    p.add_argument("--jump-holds", default="6", help="comma list of jump-press lengths in fixed steps")
    p.add_argument("--fall-y", type=float, default=-4.0, help="a ball below this height has fallen")
    p.add_argument("--brakes", action="store_true", help="also try short brakes (left held instead of right)")
    p.add_argument("--pairs", action="store_true",
                   help="where no single jump gets further, try two jumps in quick succession")
    p.add_argument("--click", action="append", default=[], metavar="STEP:PATH",
                   help="click the widget at PATH at STEP in every run (the answer to a skill offer)")
    p.add_argument("--from", dest="start_from", metavar="REPLAY",
                   help="search on from the jumps of this replay instead of from none")
    p.add_argument("--max-rounds", type=int, default=40)
    args = p.parse_args()
    if args.binary is None:
        args.binary = default_binary()
    if "{binary}" in args.runner and not os.access(args.binary, os.X_OK):
        sys.exit(f"replay-search: no program at {args.binary}; build the rollquest target or give --binary")
    runner = Runner(args)
    atexit.register(runner.cleanup)
    timeline, outcome = search(args, runner)
    print(f"win after {runner.count} runs: {len(timeline.jumps)} jumps, {len(timeline.brakes)} brakes, "
          f"{outcome.summary.get('sim_s')} s of game", file=sys.stderr)
    # One event per line keeps a replay readable in a diff.
    events = ",\n".join("    " + json.dumps(e) for e in timeline.events())
    text = '{\n  "level": %d,\n  "events": [\n%s\n  ]\n}' % (args.level, events)
    if args.out:
        with open(args.out, "w") as f:
            f.write(text + "\n")
        print(f"wrote {args.out}", file=sys.stderr)
    else:
        print(text)


if __name__ == "__main__":
    main()

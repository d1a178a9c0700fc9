#!/usr/bin/env python3
"""Plays Roll Quest's levels in order in a real window, as a new player would.

It starts the game on its own Xvfb display with a fresh data folder, answers the consent
form, goes from the home page to the level map with mouse clicks on the real buttons, picks
the next level there and plays it with key presses (xdotool keydown/keyup, timed on the
wall clock) taken from the level's winning replay in content/replays/. A level lost to the
jitter of real-time keys is tried again the way a player would (the result page's retry),
and a level that hangs is restarted from the pause page. After a win it goes on through the
result page and the map, so the map unlocks in order and hearts are spent as the game says;
when they run out it buys more in the shop. A window picture is taken at each level's start
and at its result, and a summary (per level: tries, wall time, result, lives, coins, the
game's CPU use and memory) is written as JSON and as a text table.

The game's --trace output (JSON lines on standard output) is what the tool "sees": which
scene and page are up, the game's fixed-step count (to keep the keys on the replay's
timeline), coins, lives, hits and adverts. Everything it does to the game goes through the
window: keys and mouse clicks.

Needs: Xvfb, xdotool, xwd and ImageMagick's convert (for the PNG captures), and a release
build (cmake --preset release && cmake --build --preset release -j4). Standard library only.

  tools/playthrough/playthrough.py --out /tmp/play-out              # levels 0-45
  tools/playthrough/playthrough.py --levels 3-5 --tries 2 --size 1600x900
"""

import argparse
import atexit
import ctypes
import ctypes.util
import glob
import json
import os
import queue
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_layout import Layout  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
STEP_S = 0.02  # one fixed step of game time
# A level started with --level (how replays are recorded) first closes the iris over the
# boot picture, 1 s + 0.5 s + 0.5 s, and only then builds the map, at this step; the map
# then waits behind the iris until it opens, with no step passing.
DIRECT_MAP_STEP = 100
# Each new try of a lost level moves the presses by this many steps. The game advances a
# window's frames by exact 60ths of a second while they keep to the display's pace, so a level
# plays in the window step for step as the same keys play it headless: a try is lost only to
# keys that reached another step, and the next try aims at the same steps again.
NUDGES = (0,)
FRAME_S = 1.0 / 60.0
PROBE_S = 0.5  # the trace's probe comes every half second of game time
SKILL_PANEL_GROW_S = 0.25  # the skill offer's panel grows in this long (its FadeInAnim)
LEVELS_PER_THEME = 30

KEYS_DEFAULT = {"left": "Left", "right": "Right", "jump": "space", "pause": "Escape"}

HOME = "homepage"
BTN = {
    "map_home": (HOME, "Actions/HomeActions/btn_Level_Home"),
    "map_result": (HOME, "Background/ResultBar/btn_Level_UnHome"),
    "back_home": (HOME, "Background/ResultBar/btn_Level_ComeBackHome"),
    "next": (HOME, "Actions/WinActions/btn_NextLevel"),
    "retry_lose": (HOME, "Actions/LoseActions/btn_Retry_Loser"),
    "skip_lose": (HOME, "Actions/LoseActions/btn_Skip"),
    "shop": (HOME, "BtnStyle/HomeSet/RightColumn/btn_Shop"),
    "consent_accept": ("pages/adverts", "Consent/Panel/btn_Accept"),
    "shop_hearts": ("pages/shop", "Panel/P2/btn_Buy"),
    "shop_hearts_video": ("pages/shop", "Panel/P1/btn_Buy"),
    "shop_close": ("pages/shop", "Panel/btn_Close"),
    "reward_claim": ("pages/reward", "Panel/Buttons/btn_Claim"),
    "map_close": ("levelpage", "Panel/btn_Close"),
    "map_left": ("levelpage", "Panel/btn_Left"),
    "map_right": ("levelpage", "Panel/btn_Right"),
    "pause_retry": ("pause", "Panel/btn_Retry"),
    "pause_home": ("pause", "Panel/btn_Home"),
    "pause_skip": ("pause", "Panel/btn_Skip"),
    "skill_panel": ("skill_dialog", "Panel"),
    "skill_watch": ("skill_dialog", "Panel/btn_Watch"),
    "skill_close": ("skill_dialog", "Panel/btn_Close"),
}


class PlayError(Exception):
    """A page the tool could not get past: reported with a capture."""


def log(msg):
    print("[%s] %s" % (time.strftime("%H:%M:%S"), msg), flush=True)


# --- the display and the input ---------------------------------------------------------

class Display:
    """An Xvfb server of our own (the first free display number)."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % (width, height), "-nolisten", "tcp"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        got = b""
        deadline = time.time() + 15
        while not got.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(r, 64)
            if not chunk:
                break
            got += chunk
        os.close(r)
        if not got.strip():
            self.proc.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + got.decode().strip()

    def env(self):
        e = dict(os.environ)
        e["DISPLAY"] = self.name
        return e

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()


class FastKeys:
    """Key presses straight through the XTEST extension of the display (libXtst by ctypes):
    well under a millisecond from the call to the server, where starting xdotool takes a few
    milliseconds that vary, enough to move a key to the next frame."""

    def __init__(self, display_name):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display_name.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display %s" % display_name)
        self.codes = {}

    def key(self, keysym, down):
        code = self.codes.get(keysym)
        if code is None:
            code = self.codes[keysym] = self.x11.XKeysymToKeycode(self.dpy, self.x11.XStringToKeysym(keysym.encode()))
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1 if down else 0, 0)
        self.x11.XFlush(self.dpy)

    def click(self, x, y):
        """The pointer to (x, y) and the left button pressed and let go, all at once."""
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, int(x), int(y), 0)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.x11.XFlush(self.dpy)


class Input:
    """Keys and clicks through XTEST, as a keyboard and mouse would send them: held keys
    straight through libXtst (FastKeys) where it loads, everything else with xdotool."""

    def __init__(self, display, keys):
        self.env = display.env()
        self.keys = keys
        self.held = set()
        try:
            self.fast = FastKeys(display.name)
        except (OSError, RuntimeError) as e:
            log("libXtst not usable (%s); keys go through xdotool" % e)
            self.fast = None

    def _run(self, *args):
        subprocess.run(["xdotool"] + list(args), env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def key_down(self, control):
        if self.fast:
            self.fast.key(self.keys[control], True)
        else:
            self._run("keydown", self.keys[control])
        self.held.add(control)

    def key_up(self, control):
        if self.fast:
            self.fast.key(self.keys[control], False)
        else:
            self._run("keyup", self.keys[control])
        self.held.discard(control)

    def tap(self, keysym):
        self._run("key", keysym)

    def release_all(self):
        for control in list(self.held):
            self.key_up(control)

    def click(self, point):
        x, y = point
        self._run("mousemove", str(x), str(y))
        time.sleep(0.05)
        self._run("click", "1")

    def click_now(self, point):
        """A click on the step it is sent for (a replay's click in a level): through XTEST at
        once where libXtst loads, else as `click`."""
        if self.fast:
            self.fast.click(*point)
        else:
            self.click(point)

    def park_mouse(self, point):
        self._run("mousemove", str(point[0]), str(point[1]))

    def window(self, name="Roll Quest", timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            out = subprocess.run(["xdotool", "search", "--name", name], env=self.env,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.split()
            if out:
                return out[0]
            time.sleep(0.2)
        return None

    def focus(self, wid):
        self._run("windowfocus", wid)


# --- the game process ------------------------------------------------------------------

class Game:
    """The game in its window, its trace read line by line as it comes."""

    def __init__(self, binary, display, data_dir, size, out_dir, extra_args=()):
        self.lines = []  # (wall time, parsed line)
        self.lock = threading.Condition()
        self.stderr_path = os.path.join(out_dir, "game-stderr.txt")
        self.trace_path = os.path.join(out_dir, "game-trace.jsonl")
        self.stderr = open(self.stderr_path, "w")
        self.trace = open(self.trace_path, "w")
        cmd = ["stdbuf", "-oL", binary, "--trace", "--data-dir", data_dir, "--size", size] + list(extra_args)
        env = display.env()
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        self.proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=self.stderr, text=True, bufsize=1)
        self.pid = self.proc.pid
        self.t0 = time.time()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.proc.stdout:
            now = time.time()
            try:
                line = json.loads(raw)
            except ValueError:
                self.trace.write(raw)
                continue
            if isinstance(line, dict):
                line["wall"] = round(now - self.t0, 3)  # when the tool read it
            self.trace.write(json.dumps(line) + "\n")
            with self.lock:
                self.lines.append((now, line))
                self.lock.notify_all()
        self.trace.flush()
        with self.lock:
            self.lock.notify_all()

    def alive(self):
        return self.proc.poll() is None

    def mark(self):
        with self.lock:
            return len(self.lines)

    def since(self, mark):
        with self.lock:
            return list(self.lines[mark:])

    def wait_for(self, pred, since, timeout):
        """The first line from index `since` on that `pred` accepts, or None at the timeout."""
        deadline = time.time() + timeout
        i = since
        with self.lock:
            while True:
                while i < len(self.lines):
                    wall, line = self.lines[i]
                    i += 1
                    if pred(line):
                        return wall, line
                left = deadline - time.time()
                if left <= 0 or not self.alive():
                    return None
                self.lock.wait(min(left, 0.2))

    def record(self, since=0, timeout=1.5):
        """(hearts, coins) of the player's record as the newest probe from `since` on gives
        them (probes come every half second), or None."""
        deadline = time.time() + timeout
        while True:
            with self.lock:
                for _, line in reversed(self.lines[since:]):
                    if line.get("event") == "probe" and "hearts" in line:
                        return line["hearts"], line.get("wallet", 0)
            if time.time() >= deadline or not self.alive():
                return None
            time.sleep(0.1)

    def last_step(self):
        """(wall time, fixed-step count, steps per wall second) of the newest line. The rate
        is measured over the last two seconds of lines: a window that cannot draw 60 frames a
        second runs the game slower than the wall clock."""
        with self.lock:
            if not self.lines:
                return None
            wall, line = self.lines[-1]
            step = line.get("step", 0)
            rate = 1.0 / STEP_S
            for w0, l0 in reversed(self.lines):
                if wall - w0 >= 2.0:
                    if l0.get("step", 0) < step:
                        rate = (step - l0.get("step", 0)) / (wall - w0)
                    break
            return wall, step, min(max(rate, 0.2 / STEP_S), 1.2 / STEP_S)

    def stop(self):
        if self.alive():
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        self.reader.join(5)
        if not self.trace.closed:
            self.trace.close()
            self.stderr.close()


class Sampler:
    """The game's CPU time and memory from /proc, four times a second."""

    def __init__(self, pid):
        self.pid = pid
        self.samples = []  # (wall, cpu seconds, VmRSS kB, VmHWM kB)
        self.tick = os.sysconf("SC_CLK_TCK")
        self.stopped = threading.Event()
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def read(self):
        try:
            with open("/proc/%d/stat" % self.pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            cpu = (int(fields[11]) + int(fields[12])) / self.tick  # utime + stime
            rss = hwm = 0
            with open("/proc/%d/status" % self.pid) as f:
                for row in f:
                    if row.startswith("VmRSS:"):
                        rss = int(row.split()[1])
                    elif row.startswith("VmHWM:"):
                        hwm = int(row.split()[1])
            return time.time(), cpu, rss, hwm
        except (OSError, IndexError, ValueError):
            return None

    def _run(self):
        while not self.stopped.wait(0.25):
            s = self.read()
            if s is None:
                return
            self.samples.append(s)

    def window(self, t0, t1):
        """CPU share (of one core), peak RSS and the process's peak (VmHWM) between t0 and t1."""
        inside = [s for s in self.samples if t0 <= s[0] <= t1]
        if len(inside) < 2:
            return None
        cpu = (inside[-1][1] - inside[0][1]) / max(1e-6, inside[-1][0] - inside[0][0])
        return {"cpu_percent": round(cpu * 100, 1),
                "rss_peak_mb": round(max(s[2] for s in inside) / 1024, 1),
                "hwm_mb": round(inside[-1][3] / 1024, 1)}

    def stop(self):
        self.stopped.set()
        self.thread.join(2)


# --- what the replays and a headless run say about each level ----------------------------

def replay_files(content_dir):
    """Global level -> its replay file."""
    found = {}
    for path in sorted(glob.glob(os.path.join(content_dir, "replays", "*.json"))):
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        if isinstance(data.get("level"), int):
            found[data["level"]] = path
    return found


def headless_result(binary, replay, data_dir):
    """The replay played headless: its summary line (what the window run should match)."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software")
    out = subprocess.run([binary, "--headless", "--replay", replay, "--trace", "--data-dir", data_dir],
                         env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=300).stdout
    summary = {}
    for row in out.splitlines():
        try:
            line = json.loads(row)
        except ValueError:
            continue
        if "result" in line:
            summary = line
    return summary


def theme_level_counts(content_dir):
    counts = {}
    for theme_dir in glob.glob(os.path.join(content_dir, "levels", "*")):
        files = glob.glob(os.path.join(theme_dir, "[0-9][0-9].json"))
        if files:
            counts[os.path.basename(theme_dir)] = len(files)
    return counts


THEME_NAMES = ["GrassField", "Deep_Forest", "Undead_Graveyard", "Dark_Dungeon", "Ruin_City", "Factory"]


# --- the player ---------------------------------------------------------------------------

class Player:
    def __init__(self, args):
        self.args = args
        self.content = os.path.join(REPO, "content")
        self.binary = os.path.abspath(args.binary)
        w, h = (int(v) for v in args.size.lower().split("x"))
        self.layout = Layout(self.content, w, h)
        self.out = os.path.abspath(args.out)
        os.makedirs(os.path.join(self.out, "captures"), exist_ok=True)
        self.counts = theme_level_counts(self.content)
        self.replays = replay_files(self.content)
        self.findings = []
        self.lead = 0.0  # steps a key is sent ahead of its step, learned from the game's trace
        self.key_errors = []
        self.results = []
        self.hearts_bought = []
        self.page = None  # last page the trace named
        self.scene = None
        self.capture_jobs = []
        self.stuck_starts = 0
        self.adverts_open = 0
        self.adverts = []
        self.current_level = None
        self.started = None  # a level the game started by itself (after a skip)
        self.map_over = "Home"
        self.last_result = None

    def use_next(self, level):
        """Whether to go on with the result page's next-level button (no heart spent) rather
        than through the map: --via next always after a win, --via map never, and the mixed
        way (default) takes the map for each theme's first level and every third level."""
        if self.last_result != "HomeWin" or self.args.via == "map":
            return False
        if self.args.via == "next":
            return True
        return not (level % LEVELS_PER_THEME == 0 or level % 3 == 0)

    # -- seeing ------------------------------------------------------------------------

    def capture(self, name):
        """A picture of the window, written in the background (xwd, then convert to PNG)."""
        path = os.path.join(self.out, "captures", name + ".png")
        job = subprocess.Popen("xwd -silent -id %s | convert xwd:- %s" % (self.wid, path), shell=True,
                               env=self.display.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.capture_jobs.append(job)
        return os.path.relpath(path, self.out)

    def finding(self, text, capture=None):
        entry = {"text": text}
        if capture:
            entry["capture"] = capture
        self.findings.append(entry)
        log("FINDING: %s%s" % (text, " (%s)" % capture if capture else ""))

    def wait_event(self, pred, since, timeout):
        hit = self.game.wait_for(pred, since, timeout)
        return hit

    def wait_page(self, names, since, timeout):
        names = (names,) if isinstance(names, str) else names
        hit = self.game.wait_for(lambda l: l.get("event") == "page" and l.get("text") in names, since, timeout)
        if hit:
            self.page = hit[1]["text"]
        return hit

    def wait_scene(self, name, since, timeout):
        hit = self.game.wait_for(lambda l: l.get("event") == "scene" and l.get("text") == name, since, timeout)
        if hit:
            self.scene = name
        return hit

    def press(self, key, point=None, settle=0.0):
        if point is None:
            point = self.layout.point(*BTN[key])
        self.input.click(point)
        if settle:
            time.sleep(settle)

    # -- adverts and popups -----------------------------------------------------------

    def watch_adverts(self):
        """Closes every interstitial the advert rules put up, wherever it comes (after a
        result, or over a level as it starts): it may be closed 3 s after it opens, with
        its close button (Esc, which a player's back key does too)."""
        seen = 0
        while self.game.alive():
            news = self.game.since(seen)
            seen += len(news)
            for wall, line in news:
                if line.get("event") != "analytics" or line.get("text") != "AD_INTERSTITIAL_OPEN":
                    continue
                self.adverts_open += 1
                time.sleep(max(0.0, wall + 3.3 - time.time()))
                self.input.tap("Escape")
                self.adverts.append({"at_s": round(wall - self.t_start, 1), "scene": self.scene,
                                     "level": self.current_level})
                self.adverts_open -= 1
            time.sleep(0.1)

    def close_adverts(self, since, wait=1.5):
        """Waits until the interstitials put up after `since` are closed; returns how many."""
        time.sleep(wait)
        opened = sum(1 for _, l in self.game.since(since)
                     if l.get("event") == "analytics" and l.get("text") == "AD_INTERSTITIAL_OPEN")
        deadline = time.time() + 6
        while self.adverts_open > 0 and time.time() < deadline:
            time.sleep(0.1)
        if opened:
            time.sleep(0.4)
        return opened

    def dismiss_popups(self, since):
        """The offers after a result (rating prompt, rescued ball): a player says "later"
        (Esc). A rescued ball's "no thanks" shows only after its countdown."""
        seen = []
        for _, line in self.game.since(since):
            if line.get("event") == "cage":
                seen.append("cage")
        presses = 3 if seen else 1
        for _ in range(presses):
            self.input.tap("Escape")
            time.sleep(1.2 if seen else 0.4)

    # -- the pages ---------------------------------------------------------------------

    def start(self):
        self.display = Display(*[int(v) for v in self.args.size.lower().split("x")])
        # Whatever way the run ends (an interrupt in the middle of a page, an error), the
        # display and the game do not outlive it.
        atexit.register(self.display.stop)
        log("display %s" % self.display.name)
        self.input = Input(self.display, dict(KEYS_DEFAULT, jump=self.args.jump_key))
        self.game = Game(self.binary, self.display, self.data_dir, self.args.size, self.out)
        atexit.register(self.game.stop)
        self.sampler = Sampler(self.game.pid)
        self.t_start = time.time()
        self.wid = self.input.window()
        if not self.wid:
            raise PlayError("the game's window did not appear")
        self.input.focus(self.wid)
        # Out of the way of every button: the bottom-right corner of the sky.
        self.park = (self.layout.width - 5, 5)
        threading.Thread(target=self.watch_adverts, daemon=True).start()

    def consent(self):
        time.sleep(2.0)
        self.capture("000_consent")
        self.press("consent_accept")
        hit = self.wait_page("Home", 0, 30)
        if not hit:
            cap = self.capture("000_stuck_consent")
            raise PlayError("the home page did not open after the consent form (%s)" % cap)
        time.sleep(1.5)
        self.close_adverts(0, wait=0)
        self.capture("000_home")

    def open_map(self):
        """From any home page mode to the level map, as a player would."""
        for attempt in range(3):
            mark = self.game.mark()
            key = "map_home" if self.page == "Home" else "map_result"
            if attempt == 1:
                key = "map_result" if key == "map_home" else "map_home"  # the page may not be what was seen
            self.press(key)
            if self.wait_page("LevelPage", mark, 4):
                self.map_over = "Home" if key == "map_home" else "HomeResult"
                # The page fades in (0.2 s) and makes its jump to the next level 0.2 s after.
                time.sleep(0.8)
                return
            self.input.tap("Escape")  # an offer still up in front of the button
            time.sleep(1.0)
        cap = self.capture("stuck_open_map_%d" % int(time.time()))
        raise PlayError("the level map did not open from page %s (%s)" % (self.page, cap))

    def click_level_on_map(self, level):
        theme = level // LEVELS_PER_THEME
        count = self.counts.get(THEME_NAMES[theme], LEVELS_PER_THEME)
        index = level % LEVELS_PER_THEME
        steps = self.layout.arrow_presses(index, count)
        self.capture("%03d_map" % level)  # the map as the player finds it
        if steps is None:
            raise PlayError("level %d's button cannot be brought into view on the map" % (level + 1))
        if steps:
            arrow = "map_left" if steps < 0 else "map_right"
            for _ in range(abs(steps)):
                self.press(arrow, settle=0.35)
            time.sleep(0.3)
        point, _ = self.layout.level_button(index, count, steps)
        self.input.click(point)
        self.input.park_mouse(self.park)
        return steps

    def buy_hearts(self):
        """Hearts ran out: close the map, buy a pack in the shop (coins, or a video when the
        coins are short), take the reward and come back. What a player is offered."""
        if self.page == "LevelPage":
            self.press("map_close", settle=0.8)
            self.page = self.map_over
        if self.page != "Home":
            mark = self.game.mark()
            self.press("back_home")
            if not self.wait_page("Home", mark, 4):
                raise PlayError("the way back to the home page did not open it")
            self.page = "Home"
            time.sleep(0.5)
        self.press("shop", settle=1.0)
        shot = self.capture("hearts_shop_%03d" % len(self.hearts_bought))
        before = self.game.record()
        mark = self.game.mark()
        how = "500 coins for 5 hearts"
        if before is None or before[1] >= 500:
            self.press("shop_hearts", settle=1.0)
        notices = [l.get("text") for _, l in self.game.since(mark) if l.get("event") == "notice"]
        if notices or (before is not None and before[1] < 500):
            # Not enough coins: the two hearts for a rewarded video.
            self.press("shop_hearts_video", settle=0.5)
            time.sleep(5.5)
            self.input.tap("Escape")  # the video's close, once it has played
            time.sleep(0.8)
            short = "; ".join(notices) if notices else "%s coins" % (before[1] if before else "?")
            how = "a rewarded video for 2 hearts (coins short: %s)" % short
        # The reward page's claim, clicked once it has come up (a Return sent before the page
        # has popped in reaches no button, and the page then covers everything).
        time.sleep(1.0)
        self.press("reward_claim", settle=1.2)
        self.press("shop_close", settle=0.8)
        after = self.game.record(self.game.mark())
        if after is not None:
            how += " (record: %s hearts, %s coins before; %s hearts, %s coins after)" % (
                before[0] if before else "?", before[1] if before else "?", after[0], after[1])
        self.hearts_bought.append({"how": how, "capture": shot})
        log("hearts: %s" % how)
        if after is not None and after[0] <= 0:
            raise PlayError("the shop gave no hearts (%s)" % how)

    # -- a level -----------------------------------------------------------------------

    def load_replay(self, level):
        path = self.replays.get(level)
        if not path:
            return None
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        return [e for e in data.get("events", []) if isinstance(e.get("step"), int)]

    def run_replay(self, events, since, deadline_s, tag, nudge=0):
        """Plays the replay's events from the level's start, keeping to the game's own step
        count. A level built behind the iris waits until it opens and no game step passes
        meanwhile, so the step the trace gives for the opening (the first after `since`) is
        the replay's DIRECT_MAP_STEP, whichever way the level was started. Presses before
        that are made at once: they wait for the iris, as a key held during the load does. A
        retry's `nudge` moves the later presses a little (a player who missed a jump tries
        a little later or sooner). Returns the result page line, or None when the level did
        not end before its deadline."""
        mark = self.game.mark()
        t_level = time.time()
        result = None

        def ended():
            for _, line in self.game.since(mark):
                if line.get("event") == "page" and line.get("text") in ("HomeWin", "HomeLose"):
                    return line
            return None

        anchor_step = None
        anchor = None  # the iris-opening line: (wall, game time, step)
        sent = []  # (target step, key name) of each key sent, to check it by the game's "key" lines
        press_error = {}  # key name: how many steps late its last press landed
        checked = 0
        seen = mark

        def learn():
            # The game names the step each key reached it on; the tool's lead (how early it
            # sends a key to have it land on its step) follows what it sees.
            nonlocal checked, seen
            news = self.game.since(seen)
            seen += len(news)
            for _, line in news:
                if line.get("event") != "key" or checked >= len(sent):
                    continue
                target, name = sent[checked]
                if not line.get("text", "").lower().startswith(name.lower()):
                    continue
                checked += 1
                if target is None:
                    continue
                error = line["step"] - target
                self.key_errors.append(error)
                if line.get("text", "").endswith("down"):
                    press_error[name] = error
                self.lead = min(max(self.lead + 0.2 * error, -3.0), 3.0)

        for e in events:
            learn()
            late = e["step"] > DIRECT_MAP_STEP
            if late and anchor_step is None:
                opened = self.game.wait_for(lambda l: l.get("event") == "mask" and l.get("text") == "open", since, 10)
                if not opened:
                    break
                anchor_step = opened[1]["step"]
                anchor = (opened[0], opened[1]["t"], anchor_step)
            target = anchor_step + e["step"] - DIRECT_MAP_STEP + nudge if late else None
            if late and "release" in e:
                # A key held as long as the replay holds it, even if its press landed a step
                # off: how long jump is held sets how high the ball goes.
                target += press_error.get(self.input.keys[e["release"]], 0)
            # When the game reaches `target`: from the newest line's step and wall time (the
            # game's steps follow the wall clock; a slow frame is caught up by the next line).
            while late:
                result = ended()
                if result or time.time() - t_level > deadline_s or not self.game.alive():
                    break
                due = self.frame_due(anchor, target, since)
                if due is None:
                    last = self.game.last_step()
                    # The middle of the step before `target` ends (a key seen on the frame the
                    # count stands at `target` drives the steps from target + 1 on, as a replay's).
                    due = last[0] + (target + 0.5 - self.lead - last[1]) / last[2]
                wait = due - time.time()
                if wait <= 0:
                    break
                time.sleep(min(wait, 0.05))
            if result or time.time() - t_level > deadline_s:
                break
            if "press" in e:
                self.input.key_down(e["press"])
                sent.append((target, self.input.keys[e["press"]]))
            elif "release" in e:
                self.input.key_up(e["release"])
                sent.append((target, self.input.keys[e["release"]]))
            elif "click" in e:
                self.click_path(e["click"], tag, target)
        while not result and time.time() - t_level <= deadline_s and self.game.alive():
            result = ended()
            time.sleep(0.05)
        self.input.release_all()
        return result

    def frame_due(self, anchor, target, since):
        """When to send a key that must reach the game on a frame whose step count is
        `target`, from the frame grid: after the iris opens, frame k (game time t0 + k/60)
        ends at step count s0 + floor(5k/6), 60 frames to 50 steps, and a key read by the
        poll of frame k + 1 reaches the game at that count; so the frames that see `target`
        are known exactly, and the key is aimed at the middle of the time between the polls
        that read it at `target`. A poll's wall time is the game time of the frame before it
        plus an offset: the smallest (read time - game time) over the lines since, corrected
        for lines printed later in their frame.
        None when a frame left the grid since (the trace's "frame" line) or no line is known."""
        if anchor is None:
            return None
        wall0, t0, s0 = anchor
        offset = None
        opened = False
        newest = wall0
        frozen = False
        timed = []
        for wall, line in self.game.since(since):
            if not opened:
                opened = line.get("event") == "mask" and line.get("text") == "open" and line.get("step") == s0
                if not opened:
                    continue
            if line.get("event") == "frame":
                return None
            if line.get("event") == "freeze":
                # The level stood still from "on" to "off": the offset is read afresh after.
                frozen = line.get("text") == "on"
                timed.append((wall, None))
                if "t" in line:  # the first estimate after it, printed while its frame ran
                    timed.append((wall, wall - line["t"] + FRAME_S))
                newest = wall
                continue
            if "t" in line:
                # Key (and frame) lines are printed as the frame polls, with the game time of
                # the frame before; the rest while the frame runs, with its own time.
                timed.append((wall, wall - line["t"] + (0.0 if line.get("event") in ("key", "frame") else FRAME_S)))
                newest = wall
        now = time.time()
        # Game time stands still while the level is frozen (a skill offer's video, named by
        # the trace's "freeze" lines; no probe comes then), and the keys wait for the level to
        # go on. After it the offset is larger by the freeze, so it is read afresh.
        if frozen or now - newest > PROBE_S + 0.2:
            return now + 0.05
        previous = None
        for wall, o in timed:
            if o is None or (previous is not None and wall - previous > PROBE_S + 0.2):
                offset = None
            previous = wall
            if o is not None:
                offset = o if offset is None else min(offset, o)
        if offset is None:
            offset = wall0 - t0 + FRAME_S
        d = target - s0
        first = -(-6 * d // 5)  # the first frame k with floor(5k/6) == d
        last = -(-6 * (d + 1) // 5) - 1
        if last < first:
            return None
        return offset + t0 + ((first - 1 + last) / 2.0) * FRAME_S - self.lead * STEP_S

    def click_path(self, path, tag, step=None):
        """A replay's click on an in-level widget (the skill offer's buttons), on the step
        `step` of the game's count. The offer's panel grows from nothing over its first
        0.25 s (real time, eased out), and a replay clicks a button where it is on its
        step: so the click goes where the button is drawn then."""
        if path.endswith("/btn_Watch"):
            point = self.layout.point(*BTN["skill_watch"])
        elif path.endswith("/btn_Close"):
            point = self.layout.point(*BTN["skill_close"])
        else:
            self.finding("replay click on %s has no place known to the tool" % path)
            return
        offer = None
        with self.game.lock:
            for _, line in reversed(self.game.lines):
                if line.get("event") == "skill_offer":
                    offer = line["step"]
                    break
        if offer is not None and step is not None:
            # Steps to frames: 5 steps are 6 frames after the offer's own.
            t = min(max((step - offer) * STEP_S, 0.0) / SKILL_PANEL_GROW_S, 1.0)
            grown = 1.0 - (1.0 - t) ** 2
            cx, cy = self.layout.point(*BTN["skill_panel"])
            point = (round(cx + (point[0] - cx) * grown), round(cy + (point[1] - cy) * grown))
        self.input.click_now(point)
        self.input.park_mouse(self.park)
        if path.endswith("/btn_Watch"):
            # The rewarded video plays 5 s in a window and earns the skill when watched to
            # the end; the player then closes it.
            threading.Timer(5.4, lambda: self.input.tap("Escape")).start()
            self.capture("%s_skill_offer" % tag)

    def play_level(self, level):
        self.current_level = level
        events = self.load_replay(level)
        name = "%03d" % level
        row = {"level": level, "shown_as": level + 1, "tries": 0, "result": None, "wall_s": None,
               "lives": None, "coins": None, "captures": [], "notes": []}
        if events is None:
            row["result"] = "no replay"
            self.results.append(row)
            return row
        expected = self.expected.get(level, {})
        deadline = float(expected.get("sim_s", 60)) + 25.0
        t0 = time.time()
        arrived_via = "next" if self.use_next(level) else "map"
        hangs = 0
        while row["tries"] < self.args.tries:
            row["tries"] += 1
            tag = "%s_try%d" % (name, row["tries"])
            mark = self.game.mark()
            if self.started:
                arrived_via = "started"
            if arrived_via == "map":
                self.open_map()
                steps = self.click_level_on_map(level)
                if steps and row["tries"] == 1:
                    row["notes"].append("map: %d arrow press(es) to bring the button into view" % steps)
            elif arrived_via == "next":
                self.press("next")
                self.input.park_mouse(self.park)
            elif arrived_via == "retry":
                self.press("retry_lose")
                self.input.park_mouse(self.park)
            if arrived_via == "started":
                hit, self.started = self.started, None
            else:
                hit = self.game.wait_for(lambda l: (l.get("event") == "scene" and l.get("text") == "InGame")
                                         or (l.get("event") == "notice"), mark, 8)
            if hit and hit[1].get("event") == "notice":
                notice = hit[1].get("text")
                row["notes"].append("notice: %s" % notice)
                cap = self.capture("%s_notice" % tag)
                if "Heart" in notice or "heart" in notice:
                    self.buy_hearts()
                    row["tries"] -= 1
                    arrived_via = "map"
                    continue
                raise PlayError("level %d could not be started: %s (%s)" % (level + 1, notice, cap))
            if not hit:
                cap = self.capture("%s_stuck_start" % tag)
                row["notes"].append("try %d: the level did not start (%s)" % (row["tries"], cap))
                self.stuck_starts += 1
                if self.stuck_starts > 3:
                    raise PlayError("level %d did not start (%s)" % (level + 1, cap))
                self.input.tap("Escape")
                time.sleep(1.0)
                row["tries"] -= 1
                arrived_via = "map"
                continue
            self.scene = "InGame"
            covering = [w for w, l in self.game.since(mark) if l.get("event") == "analytics"
                        and l.get("text") == "AD_INTERSTITIAL_OPEN" and hit[0] - w < 3.3]
            if covering:
                row["notes"].append("try %d: an interstitial covered the level's start while it played on" % row["tries"])
            t_try = time.time()
            cpu0 = self.sampler.read()
            threading.Timer(1.6, lambda t=tag: row["captures"].append(self.capture("%s_start" % t))).start()
            nudge = NUDGES[(row["tries"] - 1) % len(NUDGES)]
            self.key_errors = []
            result = self.run_replay(events, mark, deadline, tag, nudge)
            # How far from its step each key landed (0: on it), per try.
            row.setdefault("key_step_errors", []).append(self.key_errors)
            if result is None:
                cap = self.capture("%s_stuck" % tag)
                row["notes"].append("try %d: no result after %.0f s (%s)" % (row["tries"], deadline, cap))
                # Pause, then home, and back into the level through the map (a heart, like
                # any retry). The pause page's own retry rebuilds the level in place, which
                # the trace does not mark, so its replay could not be put back on time.
                mark = self.game.mark()
                self.input.tap("Escape")
                time.sleep(1.0)
                self.capture("%s_paused" % tag)
                if row["tries"] >= self.args.tries and hangs >= 1:
                    # Hung on its last try: the pause page's skip (a rewarded video) goes
                    # straight into the next level, as a stuck player would do.
                    self.press("pause_skip")
                    time.sleep(5.5)
                    self.input.tap("Escape")
                    hit = self.game.wait_for(lambda l: l.get("event") == "scene" and l.get("text") == "InGame", mark, 15)
                    row["result"] = "hung"
                    row["notes"].append("skipped from the pause page with a rewarded video" if hit
                                        else "the pause page's skip did not go through")
                    self.started = hit
                    self.last_result = None
                    break
                self.press("pause_home")
                self.input.park_mouse(self.park)
                if not self.wait_page(("Home", "HomeLose"), mark, 20):
                    raise PlayError("level %d hung and could not be left (%s)" % (level + 1, cap))
                time.sleep(1.0)
                if row["tries"] >= self.args.tries:
                    hangs += 1
                    row["tries"] -= 1  # one hang is not a lost try: the level gets its last try
                arrived_via = "map"
                continue
            self.page = result["text"]
            self.scene = "Home"
            t_end = time.time()
            lines = self.game.since(mark)
            probes = [l for _, l in lines if l.get("event") == "probe" and "lives" in l and l.get("scene") == "InGame"]
            hits = sum(1 for _, l in lines if l.get("event") in ("hit", "fall"))
            row["lives"] = probes[-1]["lives"] if probes else None
            row["coins"] = sum(l.get("amount", 0) for _, l in lines if l.get("event") == "coin")
            row["wall_s"] = round(t_end - t0, 1)
            row["level_s"] = round(t_end - t_try, 1)
            row["hits"] = hits
            time.sleep(1.6)  # the banner's animation
            row["captures"].append(self.capture("%s_result_%s" % (tag, "win" if result["text"] == "HomeWin" else "lose")))
            cpu1 = self.sampler.read()
            if cpu0 and cpu1:
                row["cpu_percent"] = round((cpu1[1] - cpu0[1]) / max(1e-6, cpu1[0] - cpu0[0]) * 100, 1)
                row["rss_mb"] = round(cpu1[2] / 1024, 1)
                row["hwm_mb"] = round(cpu1[3] / 1024, 1)
            ads = self.close_adverts(mark)
            if ads:
                row["notes"].append("%d interstitial(s) around the try" % ads)
            self.last_result = result["text"]
            if result["text"] == "HomeWin":
                row["result"] = "win"
                self.dismiss_popups(mark)
                break
            row["result"] = "lose"
            log("level %d lost on try %d (hits %d)" % (level + 1, row["tries"], hits))
            self.dismiss_popups(mark)
            arrived_via = "retry"
        if row["result"] == "lose":
            # Out of tries: the lose page's skip (a rewarded video), so the rest can be played.
            mark = self.game.mark()
            self.press("skip_lose")
            time.sleep(5.5)
            self.input.tap("Escape")
            # The skip goes straight into the next level.
            hit = self.game.wait_for(lambda l: l.get("event") == "scene" and l.get("text") == "InGame", mark, 15)
            row["notes"].append("skipped with a rewarded video" if hit else "skip did not go through")
            self.last_result = None
            self.started = hit
        row["wall_s"] = round(time.time() - t0, 1)
        self.results.append(row)
        log("level %d: %s in %d tries, %.1f s, lives %s, coins %s" % (level + 1, row["result"], row["tries"],
                                                                       row["wall_s"], row["lives"], row["coins"]))
        return row

    # -- the whole run -----------------------------------------------------------------

    def prepare(self, levels):
        """What each replay does headless: its game time bounds the window run's wait."""
        self.expected = {}
        scratch = tempfile.mkdtemp(prefix="rq-play-headless-")
        for level in levels:
            path = self.replays.get(level)
            if path:
                self.expected[level] = headless_result(self.binary, path, scratch)
        shutil.rmtree(scratch, ignore_errors=True)

    def seed_progress(self, first):
        """Wins the levels before `first` headless, with their replays, in the run's data
        folder: the window run then goes on from `first` (a quicker way to a later part of
        the game; a theme that the home page unlocks after its last level is not opened)."""
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software")
        for level in range(first):
            path = self.replays.get(level)
            if not path:
                raise PlayError("no replay to win level %d before the run" % (level + 1))
            subprocess.run([self.binary, "--headless", "--replay", path, "--data-dir", self.data_dir], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        log("levels 1-%d won headless first" % first)

    def run(self, levels):
        self.prepare(levels)
        self.data_dir = tempfile.mkdtemp(prefix="rq-play-data-")
        if self.args.start_from:
            self.seed_progress(self.args.start_from)
        self.start()
        error = None
        try:
            self.consent()
            for level in levels:
                if not self.game.alive():
                    error = "the game ended (exit code %s)" % self.game.proc.returncode
                    break
                self.play_level(level)
                self.write_summary(partial=True)
        except PlayError as e:
            error = str(e)
            self.finding(error)
        except KeyboardInterrupt:
            error = "interrupted"
        finally:
            self.t_end = time.time()
            overall = self.sampler.window(self.t_start, self.t_end)
            self.sampler.stop()
            self.game.stop()
            for job in self.capture_jobs:
                try:
                    job.wait(10)
                except subprocess.TimeoutExpired:
                    job.kill()
            self.display.stop()
            self.write_summary(partial=False, error=error, overall=overall)
            shutil.rmtree(self.data_dir, ignore_errors=True)
        return 0 if not error and all(r["result"] == "win" for r in self.results) else 1

    def write_summary(self, partial, error=None, overall=None):
        summary = {
            "binary": self.binary, "size": self.args.size, "via": self.args.via, "tries_per_level": self.args.tries,
            "finished": not partial, "error": error,
            "wall_s": round(time.time() - self.t_start, 1),
            "overall": overall, "hearts_bought": self.hearts_bought,
            "findings": self.findings, "levels": self.results, "adverts": self.adverts,
            "started_from": self.args.start_from,
            "stderr": os.path.relpath(self.game.stderr_path, self.out),
        }
        with open(os.path.join(self.out, "summary.json"), "w") as f:
            json.dump(summary, f, indent=1)
        rows = ["level  tries  result      wall s  level s  lives  coins  cpu %%  rss MB  notes"]
        for r in self.results:
            rows.append("%5d  %5d  %-10s  %6s  %7s  %5s  %5s  %5s  %6s  %s" % (
                r["shown_as"], r["tries"], r["result"], r["wall_s"], r.get("level_s", ""), r["lives"], r["coins"],
                r.get("cpu_percent", ""), r.get("rss_mb", ""), "; ".join(r["notes"])))
        won = sum(1 for r in self.results if r["result"] == "win")
        rows.append("")
        rows.append("%d of %d levels won, %d tries in all, %.0f s" % (
            won, len(self.results), sum(r["tries"] for r in self.results), time.time() - self.t_start))
        if overall:
            rows.append("game process overall: CPU %.1f%% of one core, peak RSS %.1f MB (VmHWM %.1f MB)" % (
                overall["cpu_percent"], overall["rss_peak_mb"], overall["hwm_mb"]))
        for h in self.hearts_bought:
            rows.append("hearts ran out: bought %s" % h["how"])
        for fnd in self.findings:
            rows.append("finding: %s" % fnd["text"])
        if error:
            rows.append("stopped: %s" % error)
        with open(os.path.join(self.out, "summary.txt"), "w") as f:
            f.write("\n".join(rows) + "\n")


def parse_levels(text):
    levels = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-", 1)
            levels.extend(range(int(a), int(b) + 1))
        elif part.strip():
            levels.append(int(part))
    return levels


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--levels", default="0-45", help="global levels in play order, e.g. 0-45 or 3,5-7 (default 0-45); "
                    "a fresh player can only reach them in order from level 0")
    ap.add_argument("--out", default="/tmp/rq-playthrough", help="folder for captures, the summary and the game's output")
    ap.add_argument("--size", default="1280x720", help="window size WxH (default 1280x720)")
    ap.add_argument("--tries", type=int, default=3, help="tries per level before it is skipped (default 3)")
    ap.add_argument("--binary", default=os.path.join(REPO, "build", "release", "rollquest"), help="the game")
    ap.add_argument("--via", choices=("mixed", "map", "next"), default="mixed",
                    help="after a win: the result page's next level (next), the level map (map), or the map for "
                         "each theme's first level and every third level (mixed, default)")
    ap.add_argument("--start-from", type=int, default=0,
                    help="win the levels before this global level headless with their replays first, then play "
                         "from it in the window (to split a long run; stays within the first theme's unlock)")
    ap.add_argument("--jump-key", default="space", help="X key name for jump (default space; Up and w also jump)")
    args = ap.parse_args()
    for tool in ("Xvfb", "xdotool", "xwd", "convert", "stdbuf"):
        if not shutil.which(tool):
            sys.exit("playthrough: %s is missing (apt-get install xvfb xdotool x11-apps imagemagick)" % tool)
    if not os.access(args.binary, os.X_OK):
        sys.exit("playthrough: no game at %s (cmake --preset release && cmake --build --preset release -j4)" % args.binary)
    levels = parse_levels(args.levels)

    def stop(signum, frame):
        raise KeyboardInterrupt  # the summary is written and the display and game are stopped

    signal.signal(signal.SIGTERM, stop)
    if args.start_from and levels and levels[0] != args.start_from:
        sys.exit("playthrough: --start-from %d needs --levels to begin there" % args.start_from)
    player = Player(args)
    code = player.run(levels)
    with open(os.path.join(player.out, "summary.txt")) as f:
        sys.stdout.write(f.read())
    sys.exit(code)


if __name__ == "__main__":
    main()

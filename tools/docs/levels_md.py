#!/usr/bin/env python3
"""Writes docs/LEVELS.md: one row per shipped level with a small picture of it, what it
teaches and how long its replay takes to win it.

    python3 tools/docs/levels_md.py [--binary build/release/rollquest] [--seconds 3.5]

Run from anywhere; it works on the repository it lives in. The pictures are headless
screenshots of each level shortly after it starts (the ball at its start), shrunk to
320x180 and written to docs/levels/<Theme>_NN.png; pictures of levels that are gone are
removed. What a level teaches is the first sentence after the colon of the comment at the
top of its level file ("Level 12: mushrooms and spring pads. ..."), so it stays with the
level. The replay time is the game time its replay in content/replays/ takes to win.
"""
import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
THEMES = ["GrassField", "Deep_Forest", "Undead_Graveyard", "Dark_Dungeon", "Ruin_City", "Factory"]
THEME_TITLES = ["grass field", "deep forest", "undead graveyard", "dark dungeon", "ruined city", "factory"]
PER_THEME = 30
THUMB = (320, 180)
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software")


# ---- a small PNG reader and writer (8-bit RGB or RGBA, what the game's screenshots are) ------
def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def shrink(width, height, channels, rows, out_w, out_h):
    """Box filter: every output pixel is the mean of the source pixels it covers (RGB out),
    rounded to five bits a channel."""
    fx, fy = width // out_w, height // out_h
    out = []
    for oy in range(out_h):
        line = bytearray(out_w * 3)
        src = rows[oy * fy:(oy + 1) * fy]
        for ox in range(out_w):
            for ch in range(3):
                s = 0
                for r in src:
                    base = ox * fx * channels + ch
                    s += sum(r[base:base + fx * channels:channels])
                # Five bits a channel: no difference at this size, and half the file.
                line[ox * 3 + ch] = min(255, s // (fx * fy) + 4) & 0xF8
        out.append(line)
    return out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x02" + bytes(a - b & 255 for a, b in zip(r, p)) for r, p in zip(rows, [bytearray(width * 3)] + rows[:-1]))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---- the levels ---------------------------------------------------------------------------
def levels():
    out = []
    for t, theme in enumerate(THEMES):
        folder = os.path.join(ROOT, "content", "levels", theme)
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            stem, ext = os.path.splitext(name)
            if ext != ".json" or len(stem) != 2 or not stem.isdigit():
                continue
            with open(os.path.join(folder, name)) as f:
                doc = json.load(f)
            out.append({"theme": t, "stem": stem, "global": t * PER_THEME + int(stem), "doc": doc})
    return out


def teaches(doc):
    text = " ".join(str(doc.get("comment", "")).split())
    if ":" in text:
        text = text.split(":", 1)[1].strip()
    end = text.find(". ")
    text = text if end < 0 else text[:end]
    text = text.rstrip(".")
    return (text[:1].upper() + text[1:]) if text else "?"


def summary(stdout):
    last = None
    for line in stdout.splitlines():
        line = line.strip()
        if line.startswith("{"):
            try:
                last = json.loads(line)
            except ValueError:
                pass
    return last or {}


def run(binary, args, data_dir):
    return subprocess.run([binary, "--headless", "--data-dir", data_dir, "--delete-data"] + args, env=ENV,
                          capture_output=True, text=True, timeout=600)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "rollquest"))
    ap.add_argument("--seconds", type=float, default=3.5, help="game time before each picture is taken (the boss levels are revealed by 3.5 s)")
    args = ap.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"levels_md.py: no game program at {args.binary} (build the release preset, or give --binary)")
    pictures = os.path.join(ROOT, "docs", "levels")
    os.makedirs(pictures, exist_ok=True)
    rows, wanted, total = [], set(), 0.0
    with tempfile.TemporaryDirectory(prefix="rq-levels-md-") as tmp:
        for lv in levels():
            name = f"{THEMES[lv['theme']]}_{lv['stem']}"
            shot = os.path.join(tmp, name + ".png")
            r = run(args.binary, ["--level", str(lv["global"]), "--seconds", str(args.seconds), "--screenshot", shot],
                    os.path.join(tmp, "data"))
            picture = ""
            if r.returncode == 0 and os.path.exists(shot):
                w, h, ch, px = read_png(shot)
                write_png(os.path.join(pictures, name + ".png"), *THUMB, shrink(w, h, ch, px, *THUMB))
                picture = f"![Level {lv['global'] + 1}](levels/{name}.png)"
                wanted.add(name + ".png")
            else:
                print(f"levels_md.py: level {lv['global']}: no picture ({r.stderr.strip()[:200]})", file=sys.stderr)
            replay = os.path.join(ROOT, "content", "replays", name + ".json")
            time = "no replay"
            if os.path.exists(replay):
                s = summary(run(args.binary, ["--replay", replay], os.path.join(tmp, "data")).stdout)
                if s.get("result") == "win":
                    time = f"{s.get('sim_s', 0):.1f} s"
                    total += s.get("sim_s", 0)
                else:
                    time = f"does not win ({s.get('result', 'no result')})"
            boss = any(c.get("type") == "Map" and c.get("boss") for c in lv["doc"].get("components", []))
            rows.append((lv, picture, time, boss))
            print(f"level {lv['global'] + 1}: {time}", file=sys.stderr)
    for old in os.listdir(pictures):
        if old.endswith(".png") and old not in wanted:
            os.remove(os.path.join(pictures, old))

    lines = ["# Roll Quest levels", "",
             "Every level the game ships, in play order. Written by `tools/docs/levels_md.py` from the level files and",
             "headless runs of the game: the picture is the level a moment after it starts, \"Teaches\" is the first",
             "sentence of the comment at the top of the level file, and \"Replay\" the game time its replay in",
             "`content/replays/` takes to win it. Run the script again after adding or changing a level.", "",
             f"{len(rows)} levels; their replays win in {total / 60:.1f} minutes of play together.", "",
             "| Level | Global | Theme | Teaches | Replay | Picture |", "|---:|---:|---|---|---:|---|"]
    for lv, picture, time, boss in rows:
        what = teaches(lv["doc"]).replace("|", "\\|")
        if boss:
            what = "**Boss.** " + what
        lines.append(f"| {lv['global'] + 1} | {lv['global']} | {THEME_TITLES[lv['theme']]} | {what} | {time} | {picture} |")
    with open(os.path.join(ROOT, "docs", "LEVELS.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote docs/LEVELS.md and", len(wanted), "pictures", file=sys.stderr)


if __name__ == "__main__":
    main()

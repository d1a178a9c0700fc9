#!/usr/bin/python3
"""Writes the page's fonts into OUT: the system fonts the game opens, cut down to what it
can show, so the download stays small.

  fonts.py CONTENT_DIR OUT_DIR

The Korean/Chinese/Japanese font (5 MB) keeps only the characters that appear in the
game's content (every text of every JSON file) plus ASCII; the Latin fonts keep the Latin,
Greek and Cyrillic blocks and common symbols (so a name the player types still shows) plus
every character of the content. The files keep the paths the game opens them at.
"""
import json
import pathlib
import sys

import logging

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

FONTS = "/usr/share/fonts/truetype"
# (source, face of a collection or None, path in the page, keep the Latin blocks)
PLAN = [
    (f"{FONTS}/dejavu/DejaVuSans.ttf", None, "dejavu/DejaVuSans.ttf", True),
    (f"{FONTS}/dejavu/DejaVuSans-Bold.ttf", None, "dejavu/DejaVuSans-Bold.ttf", True),
    (f"{FONTS}/wqy/wqy-microhei.ttc", 0, "wqy/wqy-microhei-game.ttf", False),
    (f"{FONTS}/lohit-devanagari/Lohit-Devanagari.ttf", None, "lohit-devanagari/Lohit-Devanagari.ttf", True),
]
LATIN_BLOCKS = [(0x20, 0x24F), (0x250, 0x36F), (0x370, 0x52F), (0x1E00, 0x1FFF), (0x2000, 0x22FF),
                (0x2300, 0x23FF), (0x2460, 0x27BF), (0xFB00, 0xFB4F), (0xFFFD, 0xFFFD)]


def content_text(root):
    chars = set(range(0x20, 0x7F))
    def walk(v):
        if isinstance(v, str):
            chars.update(ord(c) for c in v)
        elif isinstance(v, dict):
            for k, x in v.items():
                walk(k)
                walk(x)
        elif isinstance(v, list):
            for x in v:
                walk(x)
    for f in sorted(pathlib.Path(root).rglob("*.json")):
        try:
            walk(json.loads(f.read_text(encoding="utf-8")))
        except (OSError, ValueError) as e:
            sys.exit(f"fonts: {f}: {e}")
    return chars


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    content, out = sys.argv[1], pathlib.Path(sys.argv[2])
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are not ours
    used = content_text(content)
    for source, face, target, latin in PLAN:
        keep = set(used)
        if latin:
            for lo, hi in LATIN_BLOCKS:
                keep.update(range(lo, hi + 1))
        font = TTCollection(source).fonts[face] if face is not None else TTFont(source)
        options = subset.Options()
        options.layout_features = ["*"]  # Devanagari needs its shaping rules
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.glyph_names = False
        options.hinting = True
        sub = subset.Subsetter(options)
        sub.populate(unicodes=keep)
        sub.subset(font)
        dest = out / target
        dest.parent.mkdir(parents=True, exist_ok=True)
        font.save(str(dest))
        print(f"fonts: {target}: {pathlib.Path(source).stat().st_size // 1024} KiB -> {dest.stat().st_size // 1024} KiB")


if __name__ == "__main__":
    main()

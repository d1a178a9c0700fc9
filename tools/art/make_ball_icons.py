#!/usr/bin/env python3
"""Writes the catalog's ball icons (content/art/icon_ball_<n>.svg) from the ball's skins, so a
ball shown as a still picture (a reward, a wheel slot, a daily gift) looks like the ball
itself: the skin's body colour, its pattern in the pattern's colour, the shine and the face;
and the mystery ball's icon (icon_random_ball.svg) in the same look.

    python3 tools/art/make_ball_icons.py

Run it again after changing a skin in content/anim/ball.json or a ball in content/catalog/balls.json.
"""
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "content", "art")


def inner(part):
    """The drawing inside a part's <svg> element (its defs get ids of their own)."""
    with open(os.path.join(ART, "anim", part + ".svg")) as f:
        text = f.read()
    body = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S).group(1)
    body = re.sub(r"<!--.*?-->", "", body, flags=re.S)
    return body.replace('id="c"', f'id="{part}_c"').replace("url(#c)", f"url(#{part}_c)").strip()


def icon(color, pattern):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
           "  <defs><clipPath id=\"body_c\"><circle cx=\"128\" cy=\"128\" r=\"118\"/></clipPath></defs>",
           f'  <circle cx="128" cy="128" r="118" fill="{color}"/>']
    if pattern:
        out.append(f'  <g>{inner(pattern["part"]).replace("#ffffff", pattern["color"])}</g>')
    out += ['  <path clip-path="url(#body_c)" d="M6 150 Q128 250 250 150 L250 256 L6 256 Z" fill="#2b2b3a" opacity="0.16"/>',
            f'  <g>{inner("ball_shine")}</g>',
            # The face sits where the skeleton's face bone puts it: a little right of the middle.
            f'  <g transform="translate(79 65) scale(0.64)">{inner("eyes_open")}</g>',
            f'  <g transform="translate(107 137) scale(0.6)">{inner("mouth_smile")}</g>',
            '  <circle cx="128" cy="128" r="118" fill="none" stroke="#55556a" stroke-width="9"/>',
            "</svg>", ""]
    return "\n".join(out)


def mystery():
    """The mystery ball: a ball of no skin yet, with a question mark where its face would be."""
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        '  <defs><clipPath id="body_c"><circle cx="128" cy="128" r="118"/></clipPath></defs>',
        '  <circle cx="128" cy="128" r="118" fill="#9aa6c8"/>',
        '  <path clip-path="url(#body_c)" d="M6 150 Q128 250 250 150 L250 256 L6 256 Z" fill="#2b2b3a" opacity="0.16"/>',
        f'  <g>{inner("ball_shine")}</g>',
        '  <path d="M92 98 Q92 56 130 56 Q168 56 168 94 Q168 118 140 130 Q128 136 128 152 L128 160" fill="none"'
        ' stroke="#55556a" stroke-width="34" stroke-linecap="round" stroke-linejoin="round"/>',
        '  <path d="M92 98 Q92 56 130 56 Q168 56 168 94 Q168 118 140 130 Q128 136 128 152 L128 160" fill="none"'
        ' stroke="#ffffff" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>',
        '  <circle cx="128" cy="198" r="17" fill="#ffffff" stroke="#55556a" stroke-width="7"/>',
        '  <circle cx="128" cy="128" r="118" fill="none" stroke="#55556a" stroke-width="9"/>',
        "</svg>", ""])


def main():
    with open(os.path.join(ROOT, "content", "anim", "ball.json")) as f:
        skins = json.load(f)["skins"]
    with open(os.path.join(ROOT, "content", "catalog", "balls.json")) as f:
        balls = json.load(f)["lstball"]
    for ball in balls:
        skin = skins.get(str(ball["BallID"]))
        if skin is None:
            sys.exit(f"content/catalog/balls.json: {ball['itemID']} wears skin {ball['BallID']}, "
                     "which content/anim/ball.json does not have")
        path = os.path.join(ART, ball["icon"] + ".svg")
        with open(path, "w") as f:
            f.write(icon(skin["body"]["color"], skin.get("pattern")))
        print("wrote", os.path.relpath(path, ROOT))
    path = os.path.join(ART, "icon_random_ball.svg")
    with open(path, "w") as f:
        f.write(mystery())
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()

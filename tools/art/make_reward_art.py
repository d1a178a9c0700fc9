#!/usr/bin/env python3
"""Writes the art of the daily reward calendar and the lucky wheel into content/art/rewards/:
the wheel's face (eight coloured slots with pegs), frame, rim bulbs, hub, pointer and win
light, the calendar's tile pieces, and the reward icons (coin piles, hearts, the reward balls).

Run from the repository root: python3 tools/art/make_reward_art.py
"""
import math
import os

OUT = os.path.join("content", "art", "rewards")
INK = "#2f4a6e"
# The slot colours, slot 0 first, going clockwise from the pointer.
SLOT_COLOURS = ["#ff5d6c", "#ff9f1c", "#ffcf33", "#43b047", "#1fc8b4", "#3d8bfd", "#8f5cff", "#ff70a6"]
# Body and pattern colours of the balls the calendar and the wheel give (their skins).
BALLS = {11: ("#3a86ff", "#ffd23f", "star"), 17: ("#1fc8b4", "#ffe45c", "band"),
         19: ("#f4f4f8", "#ff4d5a", "spots"), 22: ("#e040fb", "#ffffff", "star"),
         23: ("#ffc400", "#fff2b3", "dots")}


def write(name, w, h, body, comment):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(f"  <!-- {comment} -->\n")
        f.write(body)
        f.write("</svg>\n")


def polar(cx, cy, r, deg):
    """A point `deg` degrees clockwise from straight up."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def wedge(cx, cy, r0, r1, a0, a1):
    p0 = polar(cx, cy, r1, a0)
    p1 = polar(cx, cy, r1, a1)
    q1 = polar(cx, cy, r0, a1)
    q0 = polar(cx, cy, r0, a0)
    large = 1 if a1 - a0 > 180 else 0
    if r0 <= 0:
        return (f"M{cx:.1f} {cy:.1f} L{p0[0]:.1f} {p0[1]:.1f} A{r1} {r1} 0 {large} 1 {p1[0]:.1f} {p1[1]:.1f} Z")
    return (f"M{q0[0]:.1f} {q0[1]:.1f} L{p0[0]:.1f} {p0[1]:.1f} A{r1} {r1} 0 {large} 1 {p1[0]:.1f} {p1[1]:.1f} "
            f"L{q1[0]:.1f} {q1[1]:.1f} A{r0} {r0} 0 {large} 0 {q0[0]:.1f} {q0[1]:.1f} Z")


def face():
    c, r = 320, 318
    body = ""
    for i, colour in enumerate(SLOT_COLOURS):
        a = 45 * i
        body += f'  <path d="{wedge(c, c, 0, r, a - 22.5, a + 22.5)}" fill="{colour}"/>\n'
        # A lighter band near the rim, so neighbouring slots read as separate pieces.
        body += f'  <path d="{wedge(c, c, r - 44, r - 6, a - 21, a + 21)}" fill="#ffffff" opacity="0.18"/>\n'
    for i in range(8):
        x0, y0 = polar(c, c, 0, 45 * i + 22.5)
        x1, y1 = polar(c, c, r, 45 * i + 22.5)
        body += f'  <line x1="{x0:.1f}" y1="{y0:.1f}" x2="{x1:.1f}" y2="{y1:.1f}" stroke="#fdf6e3" stroke-width="6"/>\n'
    body += f'  <circle cx="{c}" cy="{c}" r="{r - 2}" fill="none" stroke="{INK}" stroke-width="6"/>\n'
    for i in range(8):
        x, y = polar(c, c, r - 20, 45 * i + 22.5)
        body += (f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="11" fill="#ffe9a8" stroke="{INK}" stroke-width="4"/>\n'
                 f'  <circle cx="{x - 3:.1f}" cy="{y - 3:.1f}" r="3.5" fill="#ffffff"/>\n')
    write("wheel_face", 640, 640, body, "The lucky wheel's face: eight slots, slot 0 at the top, then clockwise; pegs between them.")


def frame():
    c = 370
    body = (f'  <circle cx="{c}" cy="{c}" r="352" fill="#3b5b8a" stroke="{INK}" stroke-width="10"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="330" fill="none" stroke="#27406a" stroke-width="14"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="362" fill="none" stroke="#ffcf33" stroke-width="6" opacity="0.8"/>\n')
    for i in range(16):
        x, y = polar(c, c, 344, 22.5 * i)
        body += f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="11" fill="#5d4a2a" stroke="{INK}" stroke-width="3"/>\n'
    write("wheel_frame", 740, 740, body, "The rim around the wheel with sixteen bulb sockets.")


def bulbs(name, odd):
    c = 370
    body = ""
    for i in range(16):
        if i % 2 != odd:
            continue
        x, y = polar(c, c, 344, 22.5 * i)
        body += (f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="19" fill="#fff6b0" opacity="0.45"/>\n'
                 f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="10" fill="#fffbe0" stroke="#ffcf33" stroke-width="3"/>\n')
    write(name, 740, 740, body, "Lit rim bulbs (every other one), laid over the frame.")


def hub():
    body = (f'  <circle cx="70" cy="70" r="64" fill="#ffcf33" stroke="{INK}" stroke-width="8"/>\n'
            f'  <circle cx="70" cy="70" r="38" fill="#ffe68a" stroke="#d98a14" stroke-width="4"/>\n'
            '  <path d="M70 46 L76 62 L93 62 L79 72 L84 89 L70 79 L56 89 L61 72 L47 62 L64 62 Z" fill="#fff3b0" '
            'stroke="#d98a14" stroke-width="3" stroke-linejoin="round"/>\n'
            '  <ellipse cx="52" cy="44" rx="14" ry="7" fill="#ffffff" opacity="0.6" transform="rotate(-30 52 44)"/>\n')
    write("wheel_hub", 140, 140, body, "The wheel's centre cap.")


def pointer():
    # The pin sits at (60, 42); the tip points down at (60, 168).
    body = (f'  <path d="M60 168 L26 58 A36 36 0 1 1 94 58 Z" fill="#ff5d6c" stroke="{INK}" stroke-width="8" '
            'stroke-linejoin="round"/>\n'
            '  <path d="M60 150 L40 66 A22 22 0 0 1 52 30" fill="none" stroke="#ffffff" stroke-width="6" '
            'stroke-linecap="round" opacity="0.55"/>\n'
            f'  <circle cx="60" cy="42" r="14" fill="#ffcf33" stroke="{INK}" stroke-width="6"/>\n')
    write("wheel_pointer", 120, 180, body, "The pointer at the top of the wheel; it swings about its pin.")


def light():
    c = 320
    body = (f'  <path d="{wedge(c, c, 70, 316, -22.5, 22.5)}" fill="#ffffff" opacity="0.55"/>\n'
            f'  <path d="{wedge(c, c, 70, 316, -22.5, 22.5)}" fill="none" stroke="#ffffff" stroke-width="10" '
            'stroke-linejoin="round"/>\n')
    write("wheel_light", 640, 640, body, "The flash over the slot under the pointer when the wheel stops.")


def tiles():
    write("day_tile", 300, 300,
          f'  <rect x="6" y="6" width="288" height="288" rx="34" fill="#fdf6e3" stroke="{INK}" stroke-width="8"/>\n'
          '  <rect x="6" y="6" width="288" height="64" rx="30" fill="#3d8bfd"/>\n'
          f'  <rect x="6" y="6" width="288" height="288" rx="34" fill="none" stroke="{INK}" stroke-width="8"/>\n',
          "A day of the reward calendar: a card with a blue banner.")
    write("day_tile_border", 320, 320,
          '  <rect x="8" y="8" width="304" height="304" rx="42" fill="none" stroke="#ffcf33" stroke-width="14"/>\n'
          '  <rect x="2" y="2" width="316" height="316" rx="46" fill="none" stroke="#fff3b0" stroke-width="4" '
          'opacity="0.9"/>\n',
          "The gold ring around the day that can be claimed now.")
    write("day_tile_dark", 300, 300,
          '  <rect x="6" y="6" width="288" height="288" rx="34" fill="#0b1224" opacity="0.45"/>\n',
          "The dimming over a claimed day.")
    write("day_tick", 120, 120,
          f'  <circle cx="60" cy="60" r="52" fill="#43b047" stroke="{INK}" stroke-width="8"/>\n'
          '  <path d="M34 62 L52 80 L88 42" fill="none" stroke="#ffffff" stroke-width="14" stroke-linecap="round" '
          'stroke-linejoin="round"/>\n',
          "The claimed mark of a day.")


def badge():
    write("badge_alert", 64, 64,
          '  <circle cx="32" cy="32" r="27" fill="#ff3b4e" stroke="#ffffff" stroke-width="6"/>\n'
          '  <rect x="28" y="15" width="8" height="22" rx="4" fill="#ffffff"/>\n'
          '  <circle cx="32" cy="46" r="5" fill="#ffffff"/>\n',
          "The home buttons' badge: something is waiting.")


def coin(cx, cy, r):
    return (f'  <ellipse cx="{cx}" cy="{cy + r * 0.22:.1f}" rx="{r}" ry="{r * 0.42:.1f}" fill="#d98a14" '
            f'stroke="#8a520a" stroke-width="3"/>\n'
            f'  <ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 0.42:.1f}" fill="#ffd23f" stroke="#b86e0c" '
            f'stroke-width="3"/>\n'
            f'  <ellipse cx="{cx}" cy="{cy}" rx="{r * 0.6:.1f}" ry="{r * 0.24:.1f}" fill="none" stroke="#f5a623" '
            f'stroke-width="2.5"/>\n')


def coins():
    piles = {
        "coins_small": [(64, 84, 30), (64, 70, 30), (64, 56, 30)],
        "coins_medium": [(44, 90, 26), (44, 77, 26), (84, 92, 26), (84, 79, 26), (84, 66, 26), (64, 52, 26)],
        "coins_large": [(34, 94, 24), (34, 82, 24), (64, 96, 24), (64, 84, 24), (64, 72, 24), (94, 94, 24),
                        (94, 82, 24), (94, 70, 24), (50, 58, 24), (80, 52, 24), (64, 38, 24)],
    }
    for name, stack in piles.items():
        body = "".join(coin(x, y, r) for x, y, r in stack)
        body += '  <path d="M100 20 L104 30 L114 34 L104 38 L100 48 L96 38 L86 34 L96 30 Z" fill="#ffffff"/>\n'
        write(name, 128, 128, body, "A pile of coins.")


def heart(cx, cy, s, fill="#ff4d6d"):
    return (f'  <path transform="translate({cx} {cy}) scale({s})" d="M0 18 C-30 -4 -22 -30 0 -16 C22 -30 30 -4 0 18 Z" '
            f'fill="{fill}" stroke="#8c1c35" stroke-width="{3 / s:.2f}" stroke-linejoin="round"/>\n'
            f'  <ellipse cx="{cx - 9 * s:.1f}" cy="{cy - 12 * s:.1f}" rx="{5 * s:.1f}" ry="{3 * s:.1f}" fill="#ffffff" '
            f'opacity="0.6"/>\n')


def hearts():
    write("hearts_small", 128, 128, heart(50, 72, 1.5) + heart(80, 58, 1.7), "Two hearts.")
    write("hearts_large", 128, 128, heart(36, 82, 1.3) + heart(92, 82, 1.3) + heart(64, 58, 2.0),
          "A heap of hearts.")


def ball(number, body_colour, mark, pattern):
    c, r = 64, 54
    art = (f'  <circle cx="{c}" cy="{c}" r="{r}" fill="{body_colour}" stroke="{INK}" stroke-width="6"/>\n')
    if pattern == "star":
        art += ('  <path d="M64 18 L72 40 L96 40 L77 54 L84 78 L64 64 L44 78 L51 54 L32 40 L56 40 Z" '
                f'fill="{mark}" stroke="{INK}" stroke-width="3" stroke-linejoin="round" opacity="0.95"/>\n')
    elif pattern == "band":
        art += f'  <path d="M14 70 Q64 44 114 70 L112 86 Q64 60 16 86 Z" fill="{mark}"/>\n'
    elif pattern == "spots":
        for x, y, s in [(40, 40, 10), (86, 46, 8), (50, 92, 9), (92, 88, 7)]:
            art += f'  <circle cx="{x}" cy="{y}" r="{s}" fill="{mark}"/>\n'
    else:
        for x, y in [(38, 50), (64, 34), (90, 50), (48, 86), (80, 88)]:
            art += f'  <circle cx="{x}" cy="{y}" r="6" fill="{mark}"/>\n'
    art += (f'  <ellipse cx="50" cy="60" rx="6" ry="9" fill="{INK}"/>\n'
            f'  <ellipse cx="78" cy="60" rx="6" ry="9" fill="{INK}"/>\n'
            '  <ellipse cx="42" cy="32" rx="14" ry="7" fill="#ffffff" opacity="0.55" transform="rotate(-30 42 32)"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{INK}" stroke-width="6"/>\n')
    write(f"ball_{number}", 128, 128, art, f"Ball {number} as a reward.")


def main():
    os.makedirs(OUT, exist_ok=True)
    face()
    frame()
    bulbs("wheel_bulbs_a", 0)
    bulbs("wheel_bulbs_b", 1)
    hub()
    pointer()
    light()
    tiles()
    badge()
    coins()
    hearts()
    for number, (body_colour, mark, pattern) in BALLS.items():
        ball(number, body_colour, mark, pattern)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the six theme looks into content/art/themes/<theme>/: sky, far, middle and near
backdrop layers (each repeats seamlessly left to right), the ground's fill tile and its top
edge strip, and two scenery props. Run from the repo root after changing a palette here."""
import math, os, random

W, H = 960, 320  # a backdrop layer tile: 24 x 8 units at 40 px per unit

def svg(w, h, body, comment):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n  <!-- {comment} -->\n{body}</svg>\n'

def ridge(seed, base, amp, bumps, w=W, h=H, sharp=False):
    """A closed outline of hills across the tile whose two ends meet at the same height."""
    rnd = random.Random(seed)
    n = bumps * 2
    pts = []
    for i in range(n + 1):
        x = w * i / n
        y = base - (amp * (0.55 + 0.45 * rnd.random()) if i % 2 else amp * 0.15 * rnd.random())
        if i == n:
            y = pts[0][1]
        pts.append((x, y))
    d = f"M0 {h} L0 {pts[0][1]:.1f}"
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if sharp:
            d += f" L{x1:.1f} {y1:.1f}"
        else:
            cx = (x0 + x1) / 2
            d += f" C{cx:.1f} {y0:.1f} {cx:.1f} {y1:.1f} {x1:.1f} {y1:.1f}"
    return d + f" L{w} {h} Z"

def sky(top, bottom, extra=""):
    return svg(256, 256, f'''  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>
  <rect width="256" height="256" fill="url(#g)"/>
{extra}''', "Sky: stretched behind everything, it moves with the camera.")

def layer(fill, outline, d, extra="", comment=""):
    return svg(W, H, f'  <path d="{d}" fill="{fill}" stroke="{outline}" stroke-width="5" stroke-linejoin="round"/>\n{extra}', comment)

def repeat(fn, count, w=W):
    """Shapes placed evenly so the pattern wraps: fn(x) gives the SVG of one shape at x."""
    return "".join(fn(w * (i + 0.5) / count, i) for i in range(count))

THEMES = {}

# ---- grass field: green hills, blue sky
def grass():
    t = {}
    t["sky"] = sky("#5fb6f0", "#cdeefc", '  <circle cx="200" cy="60" r="26" fill="#fff4b0" fill-opacity="0.9"/>\n')
    t["far"] = layer("#a9dca0", "#8cc487", ridge(1, 250, 120, 3), comment="Far hills, pale with distance.")
    trees = repeat(lambda x, i: f'  <g transform="translate({x:.0f} {200 + (i % 2) * 14})"><rect x="-6" y="0" width="12" height="40" fill="#7a5a3a"/><circle cx="0" cy="-10" r="{30 + (i % 3) * 6}" fill="#58b04a" stroke="#3e8a36" stroke-width="5"/></g>\n', 6)
    t["middle"] = layer("#7cc66a", "#5aa64e", ridge(2, 260, 70, 4), trees, "Middle hills with round trees.")
    t["near"] = layer("#5cb04c", "#3f8f3a", ridge(3, 250, 40, 6), repeat(lambda x, i: f'  <ellipse cx="{x:.0f}" cy="{236 + (i % 2) * 10}" rx="34" ry="18" fill="#4aa03e" stroke="#357a2e" stroke-width="4"/>\n', 8), "Near bushes.")
    t["ground"] = ground("#9a6a42", "#7e5534", "#b8845a")
    t["edge"] = edge("#5cc04a", "#3a8a34", "#8fe070", tufts=True)
    t["prop_a"] = svg(160, 200, '  <rect x="72" y="110" width="16" height="90" fill="#7a5a3a" stroke="#4a3422" stroke-width="4"/>\n  <circle cx="80" cy="80" r="62" fill="#58b04a" stroke="#3e8a36" stroke-width="6"/>\n  <circle cx="56" cy="62" r="14" fill="#7fd06a"/>\n', "A round tree.")
    t["prop_b"] = svg(120, 80, '  <g fill="#ff7aa8" stroke="#b84a72" stroke-width="3"><circle cx="30" cy="40" r="10"/><circle cx="70" cy="30" r="10"/><circle cx="96" cy="48" r="9"/></g>\n  <path d="M30 50 L30 80 M70 40 L70 80 M96 57 L96 80" stroke="#3e8a36" stroke-width="5"/>\n', "Flowers.")
    return t

def mix(colour, other, share):
    """`colour` with `share` of `other` mixed in, as "#rrggbb"."""
    a = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * share):02x}" for x, y in zip(a, b))

# ---- deep forest: dark greens and mist
def forest():
    t = {}
    t["sky"] = sky("#1f4a3a", "#9cc8a8", '  <rect y="170" width="256" height="86" fill="#dff0e0" fill-opacity="0.35"/>\n')
    pines = lambda col, out, y0, s: (lambda x, i: f'  <path d="M{x:.0f} {y0 - 150 * s - (i % 3) * 16} L{x + 46 * s:.0f} {y0} L{x - 46 * s:.0f} {y0} Z" fill="{col}" stroke="{out}" stroke-width="4" stroke-linejoin="round"/>\n')
    # The mist is mixed into the far pines' colours rather than laid over the whole picture as
    # a translucent sheet: the sky between the pines stays clear, so the layer is cheap to draw.
    mist = lambda c: mix(c, "#cfe8d4", 0.25)
    t["far"] = svg(W, H, repeat(pines(mist("#4f7a60"), mist("#446c54"), 300, 1.1), 9) + f'  <rect y="290" width="{W}" height="30" fill="{mist("#4f7a60")}"/>\n', "Far pines in the mist.")
    t["middle"] = svg(W, H, repeat(pines("#2f5a3e", "#1f4030", 310, 1.4), 7) + f'  <rect y="300" width="{W}" height="20" fill="#2f5a3e"/>\n', "Middle pines.")
    trunks = repeat(lambda x, i: f'  <rect x="{x - 18:.0f}" y="0" width="36" height="{H}" fill="#3a2a1e" stroke="#21170f" stroke-width="5"/>\n  <path d="M{x - 18:.0f} {120 + i * 20} Q{x - 60:.0f} {100 + i * 20} {x - 80:.0f} {70 + i * 20}" fill="none" stroke="#3a2a1e" stroke-width="12" stroke-linecap="round"/>\n', 3)
    ferns = repeat(lambda x, i: f'  <ellipse cx="{x:.0f}" cy="300" rx="60" ry="30" fill="#24603a" stroke="#153d24" stroke-width="4"/>\n', 6)
    t["near"] = svg(W, H, trunks + ferns, "Near trunks and ferns.")
    t["ground"] = ground("#4a3a2c", "#3a2d22", "#5e4a38")
    t["edge"] = edge("#3f8a4a", "#1f5a2e", "#6fb870", tufts=True)
    t["prop_a"] = svg(140, 120, '  <path d="M10 96 Q12 20 70 16 Q128 20 130 96 Z" fill="#c8413a" stroke="#5a1a16" stroke-width="6"/>\n  <rect x="52" y="90" width="36" height="30" rx="8" fill="#f4e6cc" stroke="#6a5a40" stroke-width="5"/>\n  <circle cx="46" cy="52" r="10" fill="#fff"/><circle cx="92" cy="44" r="8" fill="#fff"/>\n', "A toadstool.")
    t["prop_b"] = svg(200, 90, '  <path d="M4 88 Q20 20 100 18 Q180 20 196 88 Z" fill="#5e6e5a" stroke="#2e3a2c" stroke-width="6"/>\n  <path d="M30 60 Q60 36 90 44" stroke="#7fa070" stroke-width="8" fill="none"/>\n', "A mossy stone.")
    return t

# ---- undead graveyard: violet night, tombstones
def graveyard():
    t = {}
    t["sky"] = sky("#1c1434", "#6a4a8a", '  <circle cx="190" cy="70" r="30" fill="#f4f0d8"/><circle cx="180" cy="62" r="26" fill="#2a1e48" fill-opacity="0.25"/>\n  <g fill="#ffffff"><circle cx="40" cy="40" r="2"/><circle cx="90" cy="80" r="1.5"/><circle cx="130" cy="30" r="2"/><circle cx="230" cy="130" r="1.5"/></g>\n')
    t["far"] = layer("#4a3a6a", "#3e3060", ridge(4, 250, 90, 3), repeat(lambda x, i: f'  <path d="M{x - 20:.0f} 190 L{x - 20:.0f} 120 L{x:.0f} 90 L{x + 20:.0f} 120 L{x + 20:.0f} 190 Z" fill="#3e3060"/>\n' if i == 1 else "", 3), "Far hills with a chapel.")
    stones = repeat(lambda x, i: f'  <path d="M{x - 22:.0f} 270 L{x - 22:.0f} {220 - (i % 3) * 10} Q{x:.0f} {196 - (i % 3) * 10} {x + 22:.0f} {220 - (i % 3) * 10} L{x + 22:.0f} 270 Z" fill="#6a5a88" stroke="#3a2e52" stroke-width="4"/>\n', 8)
    t["middle"] = layer("#3a2c58", "#2a1e44", ridge(5, 270, 40, 4), stones, "Middle tombstones.")
    dead = repeat(lambda x, i: f'  <path d="M{x:.0f} 320 L{x:.0f} 150 M{x:.0f} 200 L{x - 50:.0f} 150 M{x:.0f} 180 L{x + 40:.0f} 130" stroke="#1e1630" stroke-width="14" stroke-linecap="round" fill="none"/>\n', 2)
    t["near"] = svg(W, H, dead + f'  <path d="{ridge(6, 300, 30, 6)}" fill="#2a1e40" stroke="#181028" stroke-width="5"/>\n', "Near dead trees.")
    t["ground"] = ground("#4a4058", "#3a3248", "#5e5470")
    t["edge"] = edge("#5a6a4a", "#33402a", "#8a9a6a", tufts=True)
    t["prop_a"] = svg(120, 160, '  <path d="M14 156 L14 56 Q60 0 106 56 L106 156 Z" fill="#8a80a0" stroke="#3a2e52" stroke-width="7"/>\n  <path d="M60 50 L60 110 M40 72 L80 72" stroke="#3a2e52" stroke-width="10" stroke-linecap="round"/>\n', "A tombstone.")
    t["prop_b"] = svg(100, 120, '  <path d="M20 116 Q4 60 50 8 Q96 60 80 116 Z" fill="#ff9a2a" stroke="#8a4a10" stroke-width="6"/>\n  <path d="M34 60 L44 70 L34 76 Z M66 60 L56 70 L66 76 Z M36 92 Q50 100 64 92" fill="#3a1a00" stroke="#3a1a00" stroke-width="4"/>\n', "A lantern pumpkin.")
    return t

# ---- dark dungeon: stone greys, torchlight
def dungeon():
    t = {}
    t["sky"] = sky("#141418", "#3a3438")
    bricks = "".join(f'  <rect x="{(c * 80 + (r % 2) * 40) % W}" y="{r * 40}" width="76" height="36" rx="4" fill="#3c3a40" stroke="#2a282e" stroke-width="3"/>\n' for r in range(8) for c in range(12))
    t["far"] = svg(W, H, bricks + f'  <rect width="{W}" height="{H}" fill="#101014" fill-opacity="0.35"/>\n', "Far brick wall in the dark.")
    arches = repeat(lambda x, i: f'  <path d="M{x - 80:.0f} 320 L{x - 80:.0f} 120 Q{x:.0f} 20 {x + 80:.0f} 120 L{x + 80:.0f} 320 Z" fill="#1c1a20" stroke="#5a5660" stroke-width="14"/>\n', 4)
    t["middle"] = svg(W, H, arches, "Middle arches.")
    torches = repeat(lambda x, i: f'  <rect x="{x - 40:.0f}" y="40" width="80" height="{H}" fill="#5a5660" stroke="#2e2c32" stroke-width="6"/>\n  <radialGradient id="t{i}"><stop offset="0" stop-color="#ffb040" stop-opacity="0.8"/><stop offset="1" stop-color="#ffb040" stop-opacity="0"/></radialGradient>\n  <circle cx="{x:.0f}" cy="140" r="110" fill="url(#t{i})"/>\n  <rect x="{x - 8:.0f}" y="140" width="16" height="40" fill="#5a3a1a"/>\n  <path d="M{x:.0f} 96 Q{x + 22:.0f} 130 {x:.0f} 142 Q{x - 22:.0f} 130 {x:.0f} 96 Z" fill="#ffd040" stroke="#ff7a1a" stroke-width="4"/>\n', 2)
    t["near"] = svg(W, H, torches, "Near pillars with torches.")
    t["ground"] = svg(128, 128, '  <rect width="128" height="128" fill="#5a5660"/>\n  <g fill="#6a6670" stroke="#3e3a44" stroke-width="4"><rect x="2" y="2" width="60" height="28" rx="4"/><rect x="66" y="2" width="60" height="28" rx="4"/><rect x="-30" y="34" width="60" height="28" rx="4"/><rect x="34" y="34" width="60" height="28" rx="4"/><rect x="98" y="34" width="60" height="28" rx="4"/><rect x="2" y="66" width="60" height="28" rx="4"/><rect x="66" y="66" width="60" height="28" rx="4"/><rect x="-30" y="98" width="60" height="28" rx="4"/><rect x="34" y="98" width="60" height="28" rx="4"/><rect x="98" y="98" width="60" height="28" rx="4"/></g>\n', "Ground fill: dungeon flagstones; repeats both ways.")
    t["edge"] = edge("#7a7680", "#3e3a44", "#9a96a0", tufts=False)
    t["prop_a"] = svg(80, 200, '  <rect x="30" y="60" width="20" height="140" fill="#4a4650" stroke="#2a282e" stroke-width="4"/>\n  <path d="M40 4 Q66 40 40 60 Q14 40 40 4 Z" fill="#ffd040" stroke="#ff7a1a" stroke-width="5"/>\n', "A standing torch.")
    t["prop_b"] = svg(160, 100, '  <path d="M10 96 L20 30 L140 30 L150 96 Z" fill="#7a5a3a" stroke="#3a2a1a" stroke-width="6"/>\n  <path d="M20 50 L140 50 M20 74 L140 74" stroke="#3a2a1a" stroke-width="5"/>\n  <rect x="70" y="40" width="20" height="20" fill="#c8a040" stroke="#3a2a1a" stroke-width="4"/>\n', "A chest.")
    return t

# ---- ruined city: dusty ochre, broken towers
def city():
    t = {}
    t["sky"] = sky("#e0a860", "#f6dcb0", '  <circle cx="70" cy="80" r="34" fill="#fff0c8" fill-opacity="0.85"/>\n')
    towers = lambda col, out, y0, hmin, count, seed: (lambda x, i: (lambda h, w: f'  <path d="M{x - w:.0f} {y0} L{x - w:.0f} {y0 - h} L{x - w / 3:.0f} {y0 - h - 20} L{x + w / 4:.0f} {y0 - h + 14} L{x + w:.0f} {y0 - h - 6} L{x + w:.0f} {y0} Z" fill="{col}" stroke="{out}" stroke-width="4" stroke-linejoin="round"/>\n' + "".join(f'  <rect x="{x - w + 12 + c * 24:.0f}" y="{y0 - h + 30 + r * 34:.0f}" width="12" height="18" fill="{out}" fill-opacity="0.6"/>\n' for r in range(int(h // 40)) for c in range(int((2 * w - 16) // 24))))(hmin + random.Random(seed + i).random() * 90, 50 + (i % 2) * 16))
    t["far"] = svg(W, H, repeat(towers("#d4a878", "#c09068", 320, 130, 6, 10), 6), "Far broken towers in the haze.")
    t["middle"] = svg(W, H, repeat(towers("#a87850", "#7a5234", 320, 90, 5, 20), 5), "Middle ruins.")
    rubble = repeat(lambda x, i: f'  <path d="M{x - 70:.0f} 320 L{x - 50:.0f} 270 L{x - 10:.0f} 280 L{x + 20:.0f} 250 L{x + 60:.0f} 276 L{x + 76:.0f} 320 Z" fill="#7a5a3e" stroke="#4a3422" stroke-width="5" stroke-linejoin="round"/>\n', 5)
    t["near"] = svg(W, H, rubble + repeat(lambda x, i: f'  <path d="M{x:.0f} 320 L{x:.0f} 190 L{x + 14:.0f} 170" stroke="#5a4a3a" stroke-width="10" fill="none"/>\n' if i % 2 == 0 else "", 4), "Near rubble and bent rods.")
    t["ground"] = ground("#b08a5e", "#8e6c46", "#c8a072")
    t["edge"] = edge("#c8b08a", "#7a6448", "#e6d2ae", tufts=False)
    t["prop_a"] = svg(120, 180, '  <path d="M20 176 L20 40 L50 20 L70 46 L100 30 L100 176 Z" fill="#c09068" stroke="#6a4a2e" stroke-width="6" stroke-linejoin="round"/>\n  <rect x="40" y="70" width="16" height="26" fill="#6a4a2e"/><rect x="66" y="110" width="16" height="26" fill="#6a4a2e"/>\n', "A broken pillar.")
    t["prop_b"] = svg(160, 80, '  <path d="M6 76 L26 36 L60 46 L84 20 L120 40 L154 76 Z" fill="#9a7a58" stroke="#5a4430" stroke-width="6" stroke-linejoin="round"/>\n', "A heap of rubble.")
    return t

# ---- factory: steel, pipes, hazard stripes
def factory():
    t = {}
    t["sky"] = sky("#6a7888", "#c8d0d8", '  <g fill="#ffffff" fill-opacity="0.35"><ellipse cx="60" cy="90" rx="50" ry="14"/><ellipse cx="190" cy="60" rx="40" ry="10"/></g>\n')
    stacks = repeat(lambda x, i: f'  <rect x="{x - 24:.0f}" y="{60 + (i % 2) * 40}" width="48" height="{H}" fill="#8a96a4" stroke="#6a7684" stroke-width="4"/>\n  <rect x="{x - 28:.0f}" y="{60 + (i % 2) * 40}" width="56" height="14" fill="#e05a4a"/>\n  <ellipse cx="{x + 10:.0f}" cy="{40 + (i % 2) * 40}" rx="30" ry="14" fill="#ffffff" fill-opacity="0.5"/>\n', 4)
    t["far"] = svg(W, H, stacks + f'  <rect y="200" width="{W}" height="120" fill="#8a96a4"/>\n', "Far chimneys.")
    halls = repeat(lambda x, i: f'  <path d="M{x - 110:.0f} 320 L{x - 110:.0f} 160 L{x - 55:.0f} 120 L{x - 55:.0f} 160 L{x:.0f} 120 L{x:.0f} 160 L{x + 55:.0f} 120 L{x + 55:.0f} 160 L{x + 110:.0f} 120 L{x + 110:.0f} 320 Z" fill="#5a6676" stroke="#3a4450" stroke-width="5" stroke-linejoin="round"/>\n  <rect x="{x - 90:.0f}" y="200" width="180" height="24" fill="#ffd040" fill-opacity="0.7"/>\n', 4)
    t["middle"] = svg(W, H, halls, "Middle factory halls with lit windows.")
    pipes = f'  <rect y="150" width="{W}" height="36" fill="#9aa8b8" stroke="#4a5664" stroke-width="6"/>\n  <rect y="230" width="{W}" height="24" fill="#c07a3a" stroke="#6a3e18" stroke-width="5"/>\n' + repeat(lambda x, i: f'  <rect x="{x - 14:.0f}" y="140" width="28" height="56" fill="#6a7888" stroke="#3a4450" stroke-width="4"/>\n  <rect x="{x - 30:.0f}" y="186" width="16" height="{H}" fill="#4a5664"/>\n', 4)
    t["near"] = svg(W, H, pipes, "Near pipes.")
    t["ground"] = svg(128, 128, '  <rect width="128" height="128" fill="#7a8696"/>\n  <g stroke="#5a6676" stroke-width="4"><path d="M0 64 L128 64 M64 0 L64 128"/></g>\n  <g fill="#9aa6b6"><circle cx="12" cy="12" r="5"/><circle cx="116" cy="12" r="5"/><circle cx="12" cy="116" r="5"/><circle cx="116" cy="116" r="5"/><circle cx="52" cy="52" r="5"/><circle cx="76" cy="76" r="5"/></g>\n', "Ground fill: riveted steel plates; repeats both ways.")
    stripes = "".join(f'<path d="M{x} 48 L{x + 16} 16 L{x + 32} 16 L{x + 16} 48 Z" fill="#2a2a2a"/>' for x in range(-16, 256, 32))
    t["edge"] = svg(256, 64, f'  <rect y="16" width="256" height="32" fill="#ffcc2e"/>\n  {stripes}\n  <path d="M0 16 L256 16 M0 48 L256 48" stroke="#3a3a3a" stroke-width="4"/>\n', "Top edge: a hazard-striped steel lip; both ends match, so it repeats.")
    t["prop_a"] = svg(140, 140, '  <rect x="6" y="30" width="128" height="106" rx="6" fill="#c07a3a" stroke="#5a3214" stroke-width="6"/>\n  <path d="M6 64 L134 64 M6 100 L134 100" stroke="#5a3214" stroke-width="5"/>\n  <rect x="50" y="4" width="40" height="28" fill="#8a96a4" stroke="#3a4450" stroke-width="5"/>\n', "A barrel crate.")
    t["prop_b"] = svg(120, 200, '  <rect x="50" y="20" width="20" height="180" fill="#9aa8b8" stroke="#3a4450" stroke-width="5"/>\n  <circle cx="60" cy="40" r="30" fill="#6a7888" stroke="#3a4450" stroke-width="6"/>\n  <path d="M60 40 L80 26" stroke="#e05a4a" stroke-width="6" stroke-linecap="round"/>\n', "A pressure gauge on a pipe.")
    return t

def ground(base, dark, light):
    rnd = random.Random(7)
    pebbles = "".join(f'<ellipse cx="{rnd.randint(8, 120)}" cy="{rnd.randint(8, 120)}" rx="{rnd.randint(5, 10)}" ry="{rnd.randint(3, 7)}" fill="{dark if i % 2 else light}"/>' for i in range(12))
    return svg(128, 128, f'  <rect width="128" height="128" fill="{base}"/>\n  {pebbles}\n', "Ground fill; repeats both ways.")

def edge(fill, line, light, tufts):
    if tufts:
        top = "M0 18 " + " ".join(f"Q{x + 8} {6 if (x // 16) % 2 == 0 else 4} {x + 16} {16 if (x // 16) % 2 == 0 else 14}" for x in range(0, 256, 16))
    else:
        top = "M0 14 L256 14"
    body = f'  <path d="{top} L256 48 Q240 56 224 48 Q208 56 192 48 Q176 56 160 48 Q144 56 128 48 Q112 56 96 48 Q80 56 64 48 Q48 56 32 48 Q16 56 0 48 Z" fill="{fill}"/>\n'
    body += f'  <path d="{top}" fill="none" stroke="{line}" stroke-width="3" stroke-linejoin="round"/>\n'
    body += f'  <path d="M0 24 L256 24" stroke="{light}" stroke-width="5" stroke-opacity="0.7"/>\n'
    return svg(256, 64, body, "Top edge strip of the ground; both ends match, so it repeats.")

if __name__ == "__main__":
    for name, fn in (("GrassField", grass), ("Deep_Forest", forest), ("Undead_Graveyard", graveyard),
                     ("Dark_Dungeon", dungeon), ("Ruin_City", city), ("Factory", factory)):
        folder = f"content/art/themes/{name}"
        os.makedirs(folder, exist_ok=True)
        for key, text in fn().items():
            with open(f"{folder}/{key}.svg", "w") as f:
                f.write(text)

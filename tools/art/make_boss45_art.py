#!/usr/bin/env python3
"""Writes the deep-forest bosses' pictures and skeletons:

- the Glowbug (boss four, flying, laser lantern): content/art/bosses/boss4/*.svg,
  content/anim/boss4.json and its state machine content/anim/controllers/boss4.json;
- the Old Stump (boss five, walks, jumps and shakes pinecones down):
  content/art/bosses/boss5/*.svg and content/anim/boss5.json.

Run from the repo root after changing a picture or an animation here."""
import json
import os

ART = "content/art/bosses"
ANIM = "content/anim"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text.strip() + "\n")


def svg(w, h, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {comment} -->\n{body}\n</svg>')


def key(t, v, curve="smooth"):
    k = {"time": t, "value": v}
    if curve:
        k["curve"] = curve
    return k


def step(t, v):
    return {"time": t, "value": v}


def part(art, w, h, pivot=None):
    p = {"art": art, "size": [w, h]}
    if pivot:
        p["pivot"] = pivot
    return p


STARS = """
  <g stroke="#7a5a10" stroke-width="5" stroke-linejoin="round" fill="#ffe14a">
    <path d="M40 40 l8 16 18 2 -13 12 4 18 -17 -9 -16 9 4 -18 -13 -12 18 -2 z"/>
    <path d="M150 14 l7 14 15 2 -11 10 3 15 -14 -8 -13 8 3 -15 -11 -10 15 -2 z"/>
    <path d="M258 40 l8 16 18 2 -13 12 4 18 -17 -9 -16 9 4 -18 -13 -12 18 -2 z"/>
  </g>
  <g fill="#ffffff" opacity="0.8"><circle cx="100" cy="70" r="6"/><circle cx="205" cy="72" r="5"/></g>"""

DIZZY = """
  <g fill="#ffffff" stroke="{o}" stroke-width="7">
    <circle cx="62" cy="55" r="40"/><circle cx="178" cy="55" r="40"/>
  </g>
  <g fill="none" stroke="{o}" stroke-width="7" stroke-linecap="round">
    <path d="M62 55 m-6 0 a6 6 0 1 1 12 0 a12 12 0 1 1 -24 0 a18 18 0 1 1 36 0 a24 24 0 1 1 -48 0"/>
    <path d="M178 55 m-6 0 a6 6 0 1 1 12 0 a12 12 0 1 1 -24 0 a18 18 0 1 1 36 0 a24 24 0 1 1 -48 0"/>
  </g>"""


# --------------------------------------------------------------------------- boss four
def boss4_art():
    d = f"{ART}/boss4"
    write(f"{d}/shell.svg", svg(280, 210, """
  <defs>
    <radialGradient id="s" cx="38%" cy="28%" r="80%">
      <stop offset="0" stop-color="#5fc9b4"/><stop offset="0.55" stop-color="#2d8a7c"/><stop offset="1" stop-color="#1b5650"/>
    </radialGradient>
  </defs>
  <path d="M14 150 Q14 22 140 14 Q266 22 266 150 Q266 196 140 198 Q14 196 14 150 Z" fill="url(#s)" stroke="#0f3a36" stroke-width="10" stroke-linejoin="round"/>
  <path d="M140 18 L140 196" stroke="#0f3a36" stroke-width="8" opacity="0.7"/>
  <g fill="#ffd84a" stroke="#8a6a10" stroke-width="4">
    <circle cx="78" cy="70" r="14"/><circle cx="202" cy="70" r="14"/>
    <circle cx="56" cy="128" r="10"/><circle cx="224" cy="128" r="10"/>
    <circle cx="104" cy="150" r="8"/><circle cx="176" cy="150" r="8"/>
  </g>
  <path d="M52 44 Q90 26 124 28" fill="none" stroke="#b9fff0" stroke-width="10" stroke-linecap="round" opacity="0.55"/>""",
        "The Glowbug's dome shell: dark teal with gold spots, seen from the front."))
    write(f"{d}/lantern.svg", svg(160, 120, """
  <defs>
    <radialGradient id="l" cx="50%" cy="55%" r="60%">
      <stop offset="0" stop-color="#ffffe0"/><stop offset="0.5" stop-color="#e4ff6a"/><stop offset="1" stop-color="#9ad424"/>
    </radialGradient>
  </defs>
  <path d="M14 20 Q80 4 146 20 Q150 96 80 112 Q10 96 14 20 Z" fill="url(#l)" stroke="#4f7a12" stroke-width="8" stroke-linejoin="round"/>
  <path d="M30 40 Q80 30 130 40 M34 66 Q80 58 126 66 M46 90 Q80 84 114 90" fill="none" stroke="#7aa81e" stroke-width="5" opacity="0.7"/>""",
        "The glowing lantern belly the laser shines from."))
    write(f"{d}/lantern_hot.svg", svg(160, 120, """
  <defs>
    <radialGradient id="l" cx="50%" cy="55%" r="60%">
      <stop offset="0" stop-color="#ffffff"/><stop offset="0.45" stop-color="#fff07a"/><stop offset="1" stop-color="#ff7a3a"/>
    </radialGradient>
  </defs>
  <path d="M14 20 Q80 4 146 20 Q150 96 80 112 Q10 96 14 20 Z" fill="url(#l)" stroke="#a83a10" stroke-width="8" stroke-linejoin="round"/>
  <path d="M30 40 Q80 30 130 40 M34 66 Q80 58 126 66 M46 90 Q80 84 114 90" fill="none" stroke="#ffb04a" stroke-width="5" opacity="0.8"/>""",
        "The lantern belly charged: white-hot, the laser is coming."))
    write(f"{d}/glow.svg", svg(200, 200, """
  <defs>
    <radialGradient id="g"><stop offset="0" stop-color="#fff8b0" stop-opacity="0.95"/><stop offset="0.5" stop-color="#ffd84a" stop-opacity="0.45"/><stop offset="1" stop-color="#ffd84a" stop-opacity="0"/></radialGradient>
  </defs>
  <circle cx="100" cy="100" r="98" fill="url(#g)"/>""", "A soft glow round the lantern while the laser charges."))
    write(f"{d}/wing.svg", svg(220, 150, """
  <path d="M10 140 Q20 20 150 8 Q214 6 210 52 Q200 110 10 140 Z" fill="#c8f4ff" fill-opacity="0.72" stroke="#3a7d94" stroke-width="7" stroke-linejoin="round"/>
  <path d="M14 136 Q80 70 196 30 M14 136 Q90 100 190 80 M14 136 Q60 60 120 20" fill="none" stroke="#5aa6bd" stroke-width="4" opacity="0.8"/>""",
        "A see-through wing, its root at the bottom left."))
    write(f"{d}/wing_left.svg", svg(220, 150, """
  <g transform="translate(220 0) scale(-1 1)">
    <path d="M10 140 Q20 20 150 8 Q214 6 210 52 Q200 110 10 140 Z" fill="#c8f4ff" fill-opacity="0.72" stroke="#3a7d94" stroke-width="7" stroke-linejoin="round"/>
    <path d="M14 136 Q80 70 196 30 M14 136 Q90 100 190 80 M14 136 Q60 60 120 20" fill="none" stroke="#5aa6bd" stroke-width="4" opacity="0.8"/>
  </g>""", "The near wing, facing left: its root at the bottom right."))
    write(f"{d}/antenna.svg", svg(60, 100, """
  <path d="M30 98 Q26 50 14 26" fill="none" stroke="#0f3a36" stroke-width="8" stroke-linecap="round"/>
  <circle cx="16" cy="20" r="14" fill="#e4ff6a" stroke="#4f7a12" stroke-width="5"/>""", "A feeler with a glowing tip; its foot at the bottom."))
    write(f"{d}/legs.svg", svg(200, 70, """
  <g fill="none" stroke="#0f3a36" stroke-width="10" stroke-linecap="round" stroke-linejoin="round">
    <path d="M40 6 L26 36 L34 62"/><path d="M100 6 L100 40 L108 64"/><path d="M160 6 L174 36 L166 62"/>
  </g>""", "Three little dangling legs."))
    o = "#0f2422"
    write(f"{d}/eyes_open.svg", svg(240, 110, f"""
  <g fill="#ffffff" stroke="{o}" stroke-width="7"><ellipse cx="62" cy="58" rx="44" ry="40"/><ellipse cx="178" cy="58" rx="44" ry="40"/></g>
  <circle cx="74" cy="64" r="18" fill="{o}"/><circle cx="166" cy="64" r="18" fill="{o}"/>
  <circle cx="80" cy="56" r="6" fill="#ffffff"/><circle cx="172" cy="56" r="6" fill="#ffffff"/>""", "Big round eyes, watching."))
    write(f"{d}/eyes_angry.svg", svg(240, 110, f"""
  <g fill="#ffffff" stroke="{o}" stroke-width="7">
    <path d="M20 40 L106 62 Q108 100 62 100 Q16 100 20 40 Z"/><path d="M220 40 L134 62 Q132 100 178 100 Q224 100 220 40 Z"/>
  </g>
  <circle cx="74" cy="78" r="15" fill="#d4241a"/><circle cx="166" cy="78" r="15" fill="#d4241a"/>
  <path d="M10 22 L110 52 M230 22 L130 52" stroke="{o}" stroke-width="16" stroke-linecap="round"/>""", "Angry eyes with red pupils: it is about to strike."))
    write(f"{d}/eyes_dizzy.svg", svg(240, 110, DIZZY.format(o=o), "Spiral eyes: stunned, hit it now."))
    write(f"{d}/eyes_hurt.svg", svg(240, 110, f"""
  <g fill="none" stroke="{o}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round">
    <path d="M26 30 L96 58 L26 86"/><path d="M214 30 L144 58 L214 86"/>
  </g>""", "Squeezed-shut eyes: hurt."))
    write(f"{d}/eyes_dead.svg", svg(240, 110, f"""
  <g stroke="{o}" stroke-width="12" stroke-linecap="round">
    <path d="M34 28 L90 88 M90 28 L34 88"/><path d="M150 28 L206 88 M206 28 L150 88"/>
  </g>""", "Crossed eyes: beaten."))
    write(f"{d}/stars.svg", svg(300, 110, STARS, "Stars circling a stunned head."))
    write(f"{d}/icon.svg", svg(200, 200, """
  <defs>
    <radialGradient id="s" cx="38%" cy="28%" r="80%">
      <stop offset="0" stop-color="#5fc9b4"/><stop offset="0.55" stop-color="#2d8a7c"/><stop offset="1" stop-color="#1b5650"/>
    </radialGradient>
  </defs>
  <circle cx="100" cy="100" r="94" fill="#173a36" stroke="#0a1e1c" stroke-width="8"/>
  <path d="M40 70 Q30 20 70 30 M160 70 Q170 20 130 30" fill="none" stroke="#0f3a36" stroke-width="8" stroke-linecap="round"/>
  <circle cx="70" cy="28" r="10" fill="#e4ff6a"/><circle cx="130" cy="28" r="10" fill="#e4ff6a"/>
  <path d="M24 130 Q24 50 100 46 Q176 50 176 130 Q176 160 100 162 Q24 160 24 130 Z" fill="url(#s)" stroke="#0f3a36" stroke-width="8"/>
  <path d="M66 152 Q100 142 134 152 Q134 186 100 190 Q66 186 66 152 Z" fill="#e4ff6a" stroke="#4f7a12" stroke-width="6"/>
  <g fill="#ffffff" stroke="#0f2422" stroke-width="5"><path d="M44 92 L96 106 Q96 132 70 132 Q44 132 44 92 Z"/><path d="M156 92 L104 106 Q104 132 130 132 Q156 132 156 92 Z"/></g>
  <circle cx="76" cy="116" r="9" fill="#d4241a"/><circle cx="124" cy="116" r="9" fill="#d4241a"/>""",
        "The Glowbug's portrait for the boss bar."))


def boss4_anim():
    parts = {
        "shell": part("bosses/boss4/shell", 2.8, 2.1),
        "lantern": part("bosses/boss4/lantern", 1.3, 0.98),
        "lantern_hot": part("bosses/boss4/lantern_hot", 1.3, 0.98),
        "glow": part("bosses/boss4/glow", 2.2, 2.2),
        "wing": part("bosses/boss4/wing", 2.2, 1.5, [0.05, 0.07]),
        "wing_left": part("bosses/boss4/wing_left", 2.2, 1.5, [0.95, 0.07]),
        "antenna": part("bosses/boss4/antenna", 0.6, 1.0, [0.5, 0.02]),
        "legs": part("bosses/boss4/legs", 1.6, 0.56, [0.5, 0.95]),
        "eyes_open": part("bosses/boss4/eyes_open", 1.5, 0.69),
        "eyes_angry": part("bosses/boss4/eyes_angry", 1.5, 0.69),
        "eyes_dizzy": part("bosses/boss4/eyes_dizzy", 1.5, 0.69),
        "eyes_hurt": part("bosses/boss4/eyes_hurt", 1.5, 0.69),
        "eyes_dead": part("bosses/boss4/eyes_dead", 1.5, 0.69),
        "stars": part("bosses/boss4/stars", 2.1, 0.77),
    }
    bones = [
        {"name": "root"},
        {"name": "body", "parent": "root"},
        {"name": "wing_b", "parent": "body", "position": [0.3, 0.5]},
        {"name": "wing_f", "parent": "body", "position": [-0.3, 0.5]},
        {"name": "legs", "parent": "body", "position": [0, -0.85]},
        {"name": "lantern", "parent": "body", "position": [0, -0.95]},
        {"name": "glow", "parent": "lantern"},
        {"name": "ant_l", "parent": "body", "position": [-0.45, 0.95], "rotation": 12},
        {"name": "ant_r", "parent": "body", "position": [0.45, 0.95], "rotation": -12, "scale": [-1, 1]},
        {"name": "eyes", "parent": "body", "position": [0, 0.05]},
        {"name": "stars", "parent": "root", "position": [0, 1.45]},
    ]
    slots = [
        {"name": "wing_b", "bone": "wing_b", "attachment": "wing", "color": "#d8e8ee"},
        {"name": "legs", "bone": "legs", "attachment": "legs"},
        {"name": "glow", "bone": "glow"},
        {"name": "lantern", "bone": "lantern", "attachment": "lantern"},
        {"name": "ant_l", "bone": "ant_l", "attachment": "antenna"},
        {"name": "ant_r", "bone": "ant_r", "attachment": "antenna"},
        {"name": "shell", "bone": "body", "attachment": "shell"},
        {"name": "eyes", "bone": "eyes", "attachment": "eyes_open"},
        {"name": "wing_f", "bone": "wing_f", "attachment": "wing_left"},
        {"name": "stars", "bone": "stars"},
    ]

    def flap(period, up, down):
        return {"rotate": [key(0, up), key(period / 2, down), key(period, up)]}

    def hover(period, eyes, lantern="lantern", glow=None, bob=0.12, flap_period=0.24):
        a = {
            "duration": period,
            "bones": {
                "body": {"translate": [key(0, [0, 0]), key(period / 2, [0, bob]), key(period, [0, 0])]},
                "wing_b": flap(flap_period, 28, -18), "wing_f": flap(flap_period, 28, -18),
                "ant_l": {"rotate": [key(0, 0), key(period / 2, 8), key(period, 0)]},
                "ant_r": {"rotate": [key(0, 0), key(period / 2, 8), key(period, 0)]},
                "legs": {"rotate": [key(0, -4), key(period / 2, 4), key(period, -4)]},
            },
            "slots": {"eyes": {"attachment": [step(0, eyes)]}, "lantern": {"attachment": [step(0, lantern)]},
                      "glow": {"attachment": [step(0, glow)]}, "stars": {"attachment": [step(0, None)]}},
        }
        # The wing beat repeats within the hover period.
        n = round(period / flap_period)
        for w in ("wing_b", "wing_f"):
            keys = []
            for i in range(n):
                keys.append(key(i * flap_period, 28))
                keys.append(key(i * flap_period + flap_period / 2, -18))
            keys.append(key(period, 28))
            a["bones"][w] = {"rotate": keys}
        return a

    anims = {
        # Unfolds its wings as it comes out of its den.
        # Comes out of its den with its wings folded (while the entrance grows it in), then
        # spreads them and opens its eyes.
        "Appear": {
            "duration": 2.0,
            "bones": {"wing_b": {"rotate": [key(0, -70), key(1.2, -70), key(1.7, 40), key(2.0, 28)]},
                      "wing_f": {"rotate": [key(0, -70), key(1.2, -70), key(1.7, 40), key(2.0, 28)]},
                      "body": {"scale": [key(0, [1, 1]), key(1.2, [0.8, 1.2]), key(1.6, [1.1, 0.9]), key(2.0, [1, 1])]}},
            "slots": {"eyes": {"attachment": [step(0, "eyes_hurt"), step(1.6, "eyes_open")]},
                      "stars": {"attachment": [step(0, None)]}, "glow": {"attachment": [step(0, None)]}},
        },
        "Idle": hover(1.2, "eyes_open"),
        # Lantern heats up: a clear tell that the sweep is next.
        "Skill1_Start": {
            "duration": 0.533,
            "bones": {"glow": {"scale": [key(0, [0.2, 0.2]), key(0.533, [1.1, 1.1])]},
                      "body": {"scale": [key(0, [1, 1]), key(0.25, [1.08, 0.92]), key(0.533, [1, 1])]},
                      "wing_b": flap(0.266, 28, -18), "wing_f": flap(0.266, 28, -18)},
            "slots": {"eyes": {"attachment": [step(0, "eyes_angry")]}, "lantern": {"attachment": [step(0, "lantern_hot")]},
                      "glow": {"attachment": [step(0, "glow")], "alpha": [key(0, 0.3), key(0.533, 1)]},
                      "stars": {"attachment": [step(0, None)]}},
        },
        "Skill1_Loop": hover(0.48, "eyes_angry", "lantern_hot", "glow", 0.05, 0.16),
        "Skill1_End": {
            "duration": 0.533,
            "bones": {"glow": {"scale": [key(0, [1.1, 1.1]), key(0.533, [0.2, 0.2])]},
                      "wing_b": flap(0.266, 28, -18), "wing_f": flap(0.266, 28, -18)},
            "slots": {"eyes": {"attachment": [step(0, "eyes_angry")]}, "lantern": {"attachment": [step(0, "lantern")]},
                      "glow": {"attachment": [step(0, "glow")], "alpha": [key(0, 1), key(0.533, 0)]},
                      "stars": {"attachment": [step(0, None)]}},
        },
        # Rears back, wings high, then tucks in for the dive.
        "Skill2_Start": {
            "duration": 1.0,
            "bones": {"body": {"rotate": [key(0, 0), key(0.6, 14), key(1.0, -8)],
                               "translate": [key(0, [0, 0]), key(0.6, [0, 0.35]), key(1.0, [0, 0.1])]},
                      "wing_b": {"rotate": [key(0, 28), key(0.1, -18), key(0.2, 28), key(0.3, -18), key(0.4, 28),
                                            key(0.5, -18), key(0.6, 40), key(1.0, 60)]},
                      "wing_f": {"rotate": [key(0, 28), key(0.1, -18), key(0.2, 28), key(0.3, -18), key(0.4, 28),
                                            key(0.5, -18), key(0.6, 40), key(1.0, 60)]}},
            "slots": {"eyes": {"attachment": [step(0, "eyes_angry")]}, "lantern": {"attachment": [step(0, "lantern")]},
                      "glow": {"attachment": [step(0, None)]}, "stars": {"attachment": [step(0, None)]}},
        },
        "Dive": {
            "duration": 0.3,
            "bones": {"wing_b": {"rotate": [key(0, 60), key(0.15, 50), key(0.3, 60)]},
                      "wing_f": {"rotate": [key(0, 60), key(0.15, 50), key(0.3, 60)]},
                      "body": {"scale": [key(0, [0.94, 1.06]), key(0.15, [0.96, 1.04]), key(0.3, [0.94, 1.06])]}},
            "slots": {"eyes": {"attachment": [step(0, "eyes_angry")]}, "glow": {"attachment": [step(0, None)]},
                      "stars": {"attachment": [step(0, None)]}},
        },
        # Smashes into the ground and slumps.
        "Crash": {
            "duration": 0.4,
            "bones": {"body": {"scale": [key(0, [1.3, 0.7]), key(0.2, [0.92, 1.08]), key(0.4, [1, 1])],
                               "rotate": [key(0, -8), key(0.4, 0)]},
                      "wing_b": {"rotate": [key(0, 60), key(0.4, -50)]}, "wing_f": {"rotate": [key(0, 60), key(0.4, -50)]}},
            "slots": {"eyes": {"attachment": [step(0, "eyes_hurt"), step(0.25, "eyes_dizzy")]},
                      "glow": {"attachment": [step(0, None)]}, "stars": {"attachment": [step(0, None), step(0.2, "stars")]}},
        },
        # Stunned on the ground: wings drooping, stars round its head, swaying. Safe to touch.
        "Shock": {
            "duration": 1.2,
            "bones": {"body": {"rotate": [key(0, -6), key(0.6, 6), key(1.2, -6)]},
                      "stars": {"rotate": [key(0, -10), key(0.6, 10), key(1.2, -10)],
                                "translate": [key(0, [-0.15, 0]), key(0.6, [0.15, 0.05]), key(1.2, [-0.15, 0])]},
                      "wing_b": {"rotate": [key(0, -50), key(0.6, -44), key(1.2, -50)]},
                      "wing_f": {"rotate": [key(0, -50), key(0.6, -44), key(1.2, -50)]},
                      "ant_l": {"rotate": [key(0, 40), key(0.6, 50), key(1.2, 40)]},
                      "ant_r": {"rotate": [key(0, 40), key(0.6, 50), key(1.2, 40)]}},
            "slots": {"eyes": {"attachment": [step(0, "eyes_dizzy")]}, "lantern": {"attachment": [step(0, "lantern")]},
                      "glow": {"attachment": [step(0, None)]}, "stars": {"attachment": [step(0, "stars")]}},
        },
        # A stomp that hurt: squashed flat and flashing red, still dizzy.
        "Hit": {
            "duration": 0.45,
            "bones": {"body": {"scale": [key(0, [1.4, 0.55]), key(0.2, [0.9, 1.12]), key(0.45, [1, 1])]},
                      "wing_b": {"rotate": [key(0, -50)]}, "wing_f": {"rotate": [key(0, -50)]}},
            "slots": {"eyes": {"attachment": [step(0, "eyes_hurt")]},
                      "shell": {"color": [key(0, "#ff8a8a"), key(0.45, "#ffffff")]},
                      "glow": {"attachment": [step(0, None)]}, "stars": {"attachment": [step(0, "stars")]}},
        },
        # Rises off the ground, shaking the stars off.
        "TakeOff": {
            "duration": 0.5,
            "bones": {"wing_b": flap(0.25, 28, -18), "wing_f": flap(0.25, 28, -18),
                      "body": {"translate": [key(0, [0, -0.1]), key(0.5, [0, 0])]}},
            "slots": {"eyes": {"attachment": [step(0, "eyes_open")]}, "stars": {"attachment": [step(0, None)]},
                      "glow": {"attachment": [step(0, None)]}},
        },
        "Dead": {
            "duration": 0.8,
            "bones": {"body": {"rotate": [key(0, 0), key(0.8, 200)], "scale": [key(0, [1, 1]), key(0.8, [0.6, 0.6])],
                               "translate": [key(0, [0, 0]), key(0.3, [0, 0.6]), key(0.8, [0, -0.4])]},
                      "wing_b": {"rotate": [key(0, -50), key(0.8, -80)]}, "wing_f": {"rotate": [key(0, -50), key(0.8, -80)]}},
            "slots": {"eyes": {"attachment": [step(0, "eyes_dead")]}, "stars": {"attachment": [step(0, None)]},
                      "glow": {"attachment": [step(0, None)]},
                      "shell": {"alpha": [key(0, 1), key(0.5, 1), key(0.8, 0)]},
                      "wing_b": {"alpha": [key(0, 1), key(0.8, 0)]}, "wing_f": {"alpha": [key(0, 1), key(0.8, 0)]},
                      "lantern": {"alpha": [key(0, 1), key(0.8, 0)]}, "legs": {"alpha": [key(0, 1), key(0.8, 0)]},
                      "ant_l": {"alpha": [key(0, 1), key(0.8, 0)]}, "ant_r": {"alpha": [key(0, 1), key(0.8, 0)]},
                      "eyes": {"alpha": [key(0, 1), key(0.8, 0)]}},
        },
    }
    # The near wing is the far one's mirror image: its turns go the other way.
    for a in anims.values():
        wf = a.get("bones", {}).get("wing_f")
        if wf and "rotate" in wf:
            wf["rotate"] = [dict(k, value=-k["value"]) for k in wf["rotate"]]
    skel = {
        "comment": "The Glowbug, boss four: written by tools/art/make_boss45_art.py. Its state machine is controllers/boss4.json.",
        "defaultMix": 0.1, "parts": parts, "bones": bones, "slots": slots, "skins": {"default": {}},
        "animations": anims,
    }
    write(f"{ANIM}/boss4.json", json.dumps(skel, indent=1))

    # The state machine the fight drives through its parameters.
    ctrl = {
        "comment": "Boss four's moves: Skill_1 (laser sweep), EndSkill_1, Skill_2 (dive), EndSkill_2 with isWaitShockTime (the crash and the stun), Shock, Hit, Dead, Idle. Written by tools/art/make_boss45_art.py.",
        "parameters": {"Skill_1": "trigger", "EndSkill_1": "trigger", "Skill_2": "trigger", "EndSkill_2": "trigger",
                       "Shock": "trigger", "Idle": "trigger", "Hit": "trigger", "isWaitShockTime": "bool", "Dead": "bool"},
        "entry": "Appear",
        "states": {
            "Appear": {"animation": "Appear", "loop": False},
            "Idle": {"animation": "Idle", "loop": True},
            "Skill1_Start": {"animation": "Skill1_Start", "loop": False},
            "Skill1_Loop": {"animation": "Skill1_Loop", "loop": True},
            "Skill1_End": {"animation": "Skill1_End", "loop": False},
            "Skill2_Start": {"animation": "Skill2_Start", "loop": False},
            "Dive": {"animation": "Dive", "loop": True},
            "Crash": {"animation": "Crash", "loop": False},
            "Shock": {"animation": "Shock", "loop": True},
            "Hit": {"animation": "Hit", "loop": False},
            "TakeOff": {"animation": "TakeOff", "loop": False},
            "Dead": {"animation": "Dead", "loop": False},
        },
        "transitions": [
            {"from": "*", "to": "Dead", "when": ["Dead"], "duration": 0.05},
            {"from": "Appear", "to": "Idle", "exitTime": 1},
            {"from": "*", "to": "Skill1_Start", "when": ["Skill_1", "!Dead"]},
            {"from": "Skill1_Start", "to": "Skill1_Loop", "exitTime": 1},
            {"from": "Skill1_Loop", "to": "Skill1_End", "when": ["EndSkill_1"]},
            {"from": "Skill1_Start", "to": "Skill1_End", "when": ["EndSkill_1"]},
            {"from": "Skill1_End", "to": "Skill2_Start", "exitTime": 1, "when": ["Skill_2"]},
            {"from": "Skill1_End", "to": "Idle", "exitTime": 1},
            {"from": "Skill2_Start", "to": "Dive", "exitTime": 1},
            {"from": "*", "to": "Crash", "when": ["EndSkill_2", "!Dead"]},
            {"from": "Crash", "to": "Shock", "exitTime": 1, "when": ["isWaitShockTime"]},
            {"from": "*", "to": "Shock", "when": ["Shock", "!Dead"]},
            {"from": "Shock", "to": "Hit", "when": ["Hit"]},
            {"from": "Crash", "to": "Hit", "when": ["Hit"]},
            {"from": "Hit", "to": "Shock", "exitTime": 1, "when": ["isWaitShockTime"]},
            {"from": "Hit", "to": "TakeOff", "exitTime": 1, "when": ["!isWaitShockTime"]},
            {"from": "Shock", "to": "TakeOff", "when": ["!isWaitShockTime"]},
            {"from": "Crash", "to": "TakeOff", "exitTime": 1, "when": ["!isWaitShockTime"]},
            {"from": "TakeOff", "to": "Idle", "exitTime": 1},
            {"from": "*", "to": "Idle", "when": ["Idle", "!Dead"]},
        ],
    }
    write(f"{ANIM}/controllers/boss4.json", json.dumps(ctrl, indent=1))


# --------------------------------------------------------------------------- boss five
def boss5_art():
    d = f"{ART}/boss5"
    write(f"{d}/trunk.svg", svg(300, 280, """
  <defs>
    <linearGradient id="b" x1="0" x2="1">
      <stop offset="0" stop-color="#5a3a22"/><stop offset="0.35" stop-color="#8a5a34"/><stop offset="0.7" stop-color="#7a4e2c"/><stop offset="1" stop-color="#4a2e1a"/>
    </linearGradient>
  </defs>
  <path d="M40 270 Q30 160 44 40 Q150 10 256 40 Q270 160 260 270 Q150 284 40 270 Z" fill="url(#b)" stroke="#2e1a0c" stroke-width="10" stroke-linejoin="round"/>
  <g fill="none" stroke="#3e2414" stroke-width="7" stroke-linecap="round" opacity="0.8">
    <path d="M72 60 Q64 150 76 250"/><path d="M226 60 Q236 150 222 250"/><path d="M120 200 Q116 230 124 262"/><path d="M186 206 Q190 236 180 262"/>
  </g>
  <ellipse cx="150" cy="40" rx="106" ry="20" fill="#d8b27a" stroke="#2e1a0c" stroke-width="8"/>
  <ellipse cx="150" cy="40" rx="70" ry="12" fill="none" stroke="#a8804a" stroke-width="5"/>
  <ellipse cx="150" cy="40" rx="34" ry="6" fill="none" stroke="#a8804a" stroke-width="5"/>""",
        "The Old Stump's body: a bark trunk with its cut rings on top."))
    write(f"{d}/crown.svg", svg(360, 180, """
  <g stroke="#163a1c" stroke-width="8" stroke-linejoin="round">
    <path d="M20 150 Q0 90 60 80 Q60 20 130 30 Q170 -4 220 28 Q300 14 306 80 Q364 90 340 150 Q180 176 20 150 Z" fill="#2f7a3a"/>
    <path d="M60 130 Q50 96 96 94 Q110 56 160 66 Q200 44 236 72 Q290 70 290 120 Q180 146 60 130 Z" fill="#4fa14a" stroke-width="0"/>
  </g>
  <g fill="#8a5a2a" stroke="#3e2414" stroke-width="5">
    <ellipse cx="90" cy="150" rx="14" ry="20"/><ellipse cx="180" cy="160" rx="14" ry="20"/><ellipse cx="268" cy="150" rx="14" ry="20"/>
  </g>
  <g fill="#9ad45a" opacity="0.75"><circle cx="120" cy="60" r="10"/><circle cx="230" cy="56" r="8"/><circle cx="300" cy="96" r="7"/></g>""",
        "A mossy crown of leaves with pinecones hanging under it."))
    write(f"{d}/arm.svg", svg(140, 70, """
  <path d="M6 44 Q60 30 100 20 L124 6 M100 20 L134 30 M70 28 L84 8" fill="none" stroke="#2e1a0c" stroke-width="22" stroke-linecap="round"/>
  <path d="M6 44 Q60 30 100 20 L124 6 M100 20 L134 30 M70 28 L84 8" fill="none" stroke="#7a4e2c" stroke-width="12" stroke-linecap="round"/>
  <circle cx="128" cy="8" r="8" fill="#4fa14a"/>""", "A branch arm, its shoulder at the left."))
    write(f"{d}/foot.svg", svg(120, 60, """
  <path d="M10 50 Q14 10 60 8 Q106 10 112 50 Q90 40 80 54 Q60 38 44 54 Q30 40 10 50 Z" fill="#6a4226" stroke="#2e1a0c" stroke-width="8" stroke-linejoin="round"/>""",
        "A root foot."))
    o = "#1a0e06"
    glow = """<radialGradient id="e"><stop offset="0" stop-color="#fff4a0"/><stop offset="0.6" stop-color="#ffb52a"/><stop offset="1" stop-color="#d46a10"/></radialGradient>"""
    write(f"{d}/eyes_open.svg", svg(240, 110, f"""
  <defs>{glow}</defs>
  <g fill="#2e1a0c" stroke="{o}" stroke-width="6"><ellipse cx="62" cy="58" rx="46" ry="42"/><ellipse cx="178" cy="58" rx="46" ry="42"/></g>
  <circle cx="68" cy="62" r="26" fill="url(#e)"/><circle cx="172" cy="62" r="26" fill="url(#e)"/>
  <circle cx="72" cy="64" r="9" fill="{o}"/><circle cx="168" cy="64" r="9" fill="{o}"/>""", "Glowing amber eyes in two knotholes."))
    write(f"{d}/eyes_angry.svg", svg(240, 110, f"""
  <defs>{glow}</defs>
  <g fill="#2e1a0c" stroke="{o}" stroke-width="6"><ellipse cx="62" cy="62" rx="46" ry="40"/><ellipse cx="178" cy="62" rx="46" ry="40"/></g>
  <path d="M36 62 L96 70 Q90 96 66 94 Q40 90 36 62 Z M204 62 L144 70 Q150 96 174 94 Q200 90 204 62 Z" fill="url(#e)"/>
  <path d="M8 24 L112 54 M232 24 L128 54" stroke="#5a3a22" stroke-width="20" stroke-linecap="round"/>""", "Narrowed glowing eyes under heavy brows."))
    write(f"{d}/eyes_dizzy.svg", svg(240, 110, DIZZY.format(o=o).replace('fill="#ffffff"', 'fill="#ffe08a"'),
                                     "Spiral eyes: stunned, hit it now."))
    write(f"{d}/eyes_hurt.svg", svg(240, 110, f"""
  <g fill="none" stroke="#ffb52a" stroke-width="12" stroke-linecap="round" stroke-linejoin="round">
    <path d="M26 30 L96 58 L26 86"/><path d="M214 30 L144 58 L214 86"/>
  </g>""", "Squeezed-shut eyes: hurt."))
    write(f"{d}/eyes_dead.svg", svg(240, 110, f"""
  <g stroke="#3e2414" stroke-width="12" stroke-linecap="round">
    <path d="M34 28 L90 88 M90 28 L34 88"/><path d="M150 28 L206 88 M206 28 L150 88"/>
  </g>""", "Crossed eyes: beaten."))
    write(f"{d}/mouth_closed.svg", svg(160, 70, f"""
  <path d="M16 30 Q80 54 144 30" fill="none" stroke="{o}" stroke-width="12" stroke-linecap="round"/>""", "A grumpy crack of a mouth."))
    write(f"{d}/mouth_roar.svg", svg(160, 70, f"""
  <path d="M14 10 Q80 0 146 10 Q140 66 80 66 Q20 66 14 10 Z" fill="#3a1008" stroke="{o}" stroke-width="8" stroke-linejoin="round"/>
  <path d="M30 12 L42 30 L54 12 M106 12 L118 30 L130 12" fill="#f2e2b8" stroke="{o}" stroke-width="4"/>""", "A wide roaring mouth with splinter teeth."))
    write(f"{d}/stars.svg", svg(300, 110, STARS, "Stars circling a stunned head."))
    write(f"{d}/pinecone.svg", svg(80, 100, """
  <path d="M40 96 Q8 70 12 40 Q16 10 40 4 Q64 10 68 40 Q72 70 40 96 Z" fill="#9a6232" stroke="#3e2414" stroke-width="6" stroke-linejoin="round"/>
  <g fill="none" stroke="#5a3a1a" stroke-width="5" stroke-linecap="round">
    <path d="M18 34 Q40 46 62 34"/><path d="M14 54 Q40 68 66 54"/><path d="M22 74 Q40 86 58 74"/><path d="M40 10 L40 90" opacity="0.5"/>
  </g>
  <path d="M34 4 Q40 -4 48 4" fill="none" stroke="#4fa14a" stroke-width="6" stroke-linecap="round"/>""",
        "A falling pinecone, point down."))
    write(f"{d}/warning.svg", svg(240, 120, """
  <path d="M120 114 L16 14 L224 14 Z" fill="#ff5a3a" fill-opacity="0.9" stroke="#7a1a0a" stroke-width="8" stroke-linejoin="round"/>
  <path d="M120 34 L120 74" stroke="#ffffff" stroke-width="14" stroke-linecap="round"/>
  <circle cx="120" cy="94" r="8" fill="#ffffff"/>""",
        "A red danger wedge pointing down: pinecones drop under it in two seconds."))
    write(f"{d}/thorn.svg", svg(60, 220, """
  <path d="M30 4 L54 216 L6 216 Z" fill="#6a8a3a" stroke="#2a3a14" stroke-width="7" stroke-linejoin="round"/>
  <path d="M30 30 L30 200" stroke="#a8c86a" stroke-width="5" opacity="0.7"/>
  <path d="M16 120 L2 104 M44 150 L58 134 M20 176 L6 162" stroke="#2a3a14" stroke-width="6" stroke-linecap="round"/>""",
        "A thorn that stabs up from the ground, its foot at the bottom."))
    write(f"{d}/icon.svg", svg(200, 200, f"""
  <defs>{glow}</defs>
  <circle cx="100" cy="100" r="94" fill="#24401e" stroke="#0f1e0c" stroke-width="8"/>
  <path d="M38 190 Q30 110 42 70 Q100 54 158 70 Q170 110 162 190 Z" fill="#7a4e2c" stroke="#2e1a0c" stroke-width="7"/>
  <path d="M14 80 Q8 44 44 40 Q60 6 100 16 Q140 6 156 40 Q192 44 186 80 Q100 96 14 80 Z" fill="#2f7a3a" stroke="#163a1c" stroke-width="7"/>
  <g fill="#2e1a0c"><ellipse cx="72" cy="112" rx="22" ry="20"/><ellipse cx="128" cy="112" rx="22" ry="20"/></g>
  <circle cx="74" cy="114" r="13" fill="url(#e)"/><circle cx="126" cy="114" r="13" fill="url(#e)"/>
  <path d="M70 150 Q100 166 130 150" fill="none" stroke="{o}" stroke-width="8" stroke-linecap="round"/>""",
        "The Old Stump's portrait for the boss bar."))


def boss5_anim():
    parts = {
        "trunk": part("bosses/boss5/trunk", 3.0, 2.8, [0.5, 0.0]),
        "crown": part("bosses/boss5/crown", 3.6, 1.8, [0.5, 0.1]),
        "arm": part("bosses/boss5/arm", 1.4, 0.7, [0.04, 0.6]),
        "foot": part("bosses/boss5/foot", 1.1, 0.55, [0.5, 0.1]),
        "eyes_open": part("bosses/boss5/eyes_open", 1.6, 0.73),
        "eyes_angry": part("bosses/boss5/eyes_angry", 1.6, 0.73),
        "eyes_dizzy": part("bosses/boss5/eyes_dizzy", 1.6, 0.73),
        "eyes_hurt": part("bosses/boss5/eyes_hurt", 1.6, 0.73),
        "eyes_dead": part("bosses/boss5/eyes_dead", 1.6, 0.73),
        "mouth_closed": part("bosses/boss5/mouth_closed", 1.0, 0.44),
        "mouth_roar": part("bosses/boss5/mouth_roar", 1.0, 0.44),
        "stars": part("bosses/boss5/stars", 2.1, 0.77),
    }
    bones = [
        {"name": "root"},
        {"name": "foot_b", "parent": "root", "position": [-0.75, 0]},
        {"name": "foot_f", "parent": "root", "position": [0.75, 0]},
        {"name": "body", "parent": "root", "position": [0, 0.3]},
        {"name": "arm_b", "parent": "body", "position": [1.25, 1.4]},
        {"name": "arm_f", "parent": "body", "position": [-1.25, 1.4], "scale": [-1, 1]},
        {"name": "eyes", "parent": "body", "position": [0, 1.6]},
        {"name": "mouth", "parent": "body", "position": [0, 0.95]},
        {"name": "crown", "parent": "body", "position": [0, 2.45]},
        {"name": "stars", "parent": "root", "position": [0, 4.7]},
    ]
    slots = [
        {"name": "foot_b", "bone": "foot_b", "attachment": "foot", "color": "#bbbbbb"},
        {"name": "arm_b", "bone": "arm_b", "attachment": "arm", "color": "#bbbbbb"},
        {"name": "trunk", "bone": "body", "attachment": "trunk"},
        {"name": "eyes", "bone": "eyes", "attachment": "eyes_open"},
        {"name": "mouth", "bone": "mouth", "attachment": "mouth_closed"},
        {"name": "crown", "bone": "crown", "attachment": "crown"},
        {"name": "arm_f", "bone": "arm_f", "attachment": "arm"},
        {"name": "foot_f", "bone": "foot_f", "attachment": "foot"},
        {"name": "stars", "bone": "stars"},
    ]

    def face(eyes, mouth, stars=None):
        return {"eyes": {"attachment": [step(0, eyes)]}, "mouth": {"attachment": [step(0, mouth)]},
                "stars": {"attachment": [step(0, stars)]}}

    p = 1.0
    anims = {
        # Heavy stomping walk: body rocks from foot to foot.
        "Walk": {
            "duration": p,
            "bones": {
                "foot_b": {"translate": [key(0, [-0.15, 0]), key(0.25, [0, 0.25]), key(0.5, [0.15, 0]), key(1.0, [-0.15, 0])]},
                "foot_f": {"translate": [key(0, [0.15, 0]), key(0.5, [-0.15, 0]), key(0.75, [0, 0.25]), key(1.0, [0.15, 0])]},
                "body": {"rotate": [key(0, -3), key(0.5, 3), key(1.0, -3)],
                         "translate": [key(0, [0, 0]), key(0.25, [0, 0.1]), key(0.5, [0, 0]), key(0.75, [0, 0.1]), key(1.0, [0, 0])]},
                "arm_b": {"rotate": [key(0, 15), key(0.5, -15), key(1.0, 15)]},
                "arm_f": {"rotate": [key(0, -15), key(0.5, 15), key(1.0, -15)]},
                "crown": {"rotate": [key(0, 2), key(0.5, -2), key(1.0, 2)]},
            },
            "slots": face("eyes_open", "mouth_closed"),
        },
        # Roars as it comes in through the entrance.
        "Appear": {
            "duration": 1.2,
            "bones": {"body": {"scale": [key(0, [1, 1]), key(0.2, [1.1, 0.85]), key(0.5, [0.95, 1.1]), key(1.2, [1, 1])]},
                      "arm_b": {"rotate": [key(0, 0), key(0.4, 50), key(1.2, 0)]},
                      "arm_f": {"rotate": [key(0, 0), key(0.4, 50), key(1.2, 0)]},
                      "crown": {"rotate": [key(0, 0), key(0.2, 0), key(0.4, 6), key(0.6, -6), key(1.0, 0)]}},
            "slots": {"eyes": {"attachment": [step(0, "eyes_angry")]},
                      "mouth": {"attachment": [step(0, "mouth_roar"), step(1.1, "mouth_closed")]},
                      "stars": {"attachment": [step(0, None)]}},
        },
        # Crouches and raises its arms: the jump is coming.
        "Attack_Start": {
            "duration": 0.7,
            "bones": {"body": {"scale": [key(0, [1, 1]), key(0.5, [1.15, 0.8]), key(0.7, [0.9, 1.15])],
                               "translate": [key(0, [0, 0]), key(0.5, [0, -0.15]), key(0.7, [0, 0.1])]},
                      "arm_b": {"rotate": [key(0, 0), key(0.5, 70), key(0.7, 80)]},
                      "arm_f": {"rotate": [key(0, 0), key(0.5, 70), key(0.7, 80)]},
                      "crown": {"rotate": [key(0, 0), key(0.2, -6), key(0.4, 6), key(0.7, 0)]}},
            "slots": face("eyes_angry", "mouth_roar"),
        },
        # Lands with a slam and shakes its crown: the pinecones loosen.
        "Attack_End": {
            "duration": 0.6,
            "bones": {"body": {"scale": [key(0, [1.25, 0.75]), key(0.2, [0.95, 1.05]), key(0.6, [1, 1])]},
                      "crown": {"rotate": [key(0, 0), key(0.1, 10), key(0.2, -10), key(0.3, 8), key(0.4, -8), key(0.6, 0)],
                                "translate": [key(0, [0, -0.2]), key(0.3, [0, 0.1]), key(0.6, [0, 0])]},
                      "arm_b": {"rotate": [key(0, 80), key(0.3, -30), key(0.6, -10)]},
                      "arm_f": {"rotate": [key(0, 80), key(0.3, -30), key(0.6, -10)]}},
            "slots": face("eyes_angry", "mouth_roar"),
        },
        # Stunned: sways, stars round the crown, arms limp. Safe to land on.
        "Shock": {
            "duration": 1.2,
            "bones": {"body": {"rotate": [key(0, -5), key(0.6, 5), key(1.2, -5)]},
                      "stars": {"rotate": [key(0, -10), key(0.6, 10), key(1.2, -10)],
                                "translate": [key(0, [-0.15, 0]), key(0.6, [0.15, 0.05]), key(1.2, [-0.15, 0])]},
                      "arm_b": {"rotate": [key(0, -40), key(0.6, -34), key(1.2, -40)]},
                      "arm_f": {"rotate": [key(0, -40), key(0.6, -34), key(1.2, -40)]},
                      "crown": {"rotate": [key(0, 4), key(0.6, -4), key(1.2, 4)]}},
            "slots": face("eyes_dizzy", "mouth_closed", "stars"),
        },
        "Hit": {
            "duration": 0.5,
            "bones": {"body": {"scale": [key(0, [1.3, 0.65]), key(0.25, [0.92, 1.1]), key(0.5, [1, 1])]},
                      "crown": {"translate": [key(0, [0, -0.3]), key(0.25, [0, 0.2]), key(0.5, [0, 0])]}},
            "slots": dict(face("eyes_hurt", "mouth_roar"),
                          trunk={"color": [key(0, "#ff9a8a"), key(0.5, "#ffffff")]}),
        },
        "Die": {
            "duration": 1.2,
            "bones": {"body": {"rotate": [key(0, 0), key(0.3, 8), key(1.2, -80)],
                               "scale": [key(0, [1, 1]), key(1.2, [0.8, 0.8])]},
                      "crown": {"translate": [key(0, [0, 0]), key(0.6, [0, 0.6]), key(1.2, [0.6, -0.4])],
                                "rotate": [key(0, 0), key(1.2, -40)]}},
            "slots": dict(face("eyes_dead", "mouth_roar"),
                          trunk={"alpha": [key(0, 1), key(0.8, 1), key(1.2, 0)]},
                          crown={"alpha": [key(0, 1), key(0.8, 1), key(1.2, 0)]},
                          arm_b={"alpha": [key(0, 1), key(1.2, 0)]}, arm_f={"alpha": [key(0, 1), key(1.2, 0)]},
                          foot_b={"alpha": [key(0, 1), key(1.2, 0)]}, foot_f={"alpha": [key(0, 1), key(1.2, 0)]}),
        },
    }
    anims["Die"]["slots"]["eyes"]["alpha"] = [key(0, 1), key(1.2, 0)]
    anims["Die"]["slots"]["mouth"]["alpha"] = [key(0, 1), key(1.2, 0)]
    skel = {
        "comment": "The Old Stump, boss five: written by tools/art/make_boss45_art.py.",
        "defaultMix": 0.1, "parts": parts, "bones": bones, "slots": slots, "skins": {"default": {}},
        "animations": anims,
    }
    write(f"{ANIM}/boss5.json", json.dumps(skel, indent=1))


if __name__ == "__main__":
    boss4_art()
    boss4_anim()
    boss5_art()
    boss5_anim()

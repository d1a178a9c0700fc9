#!/usr/bin/env python3
"""Writes the art and skeletons of bosses one to three: the SVG parts under
content/art/bosses/ (common faces and stars, then one folder per boss with its portrait) and
content/anim/boss1.json .. boss3.json. Run from the repo root after changing a boss here.

Every boss has the animations Appear, Walk, AttackStart, AttackEnd, Stunned (dizzy eyes and
circling stars, so it is plain when it can be hurt), Hit and Die; boss three adds Roll (its
curled-up ball), CallStart, Call and CallEnd. Skeleton origin: between the feet."""
import json
import os

INK = "#3a2438"

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text.strip() + "\n")

def svg(w, h, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {comment} -->\n{body}\n</svg>')

def grad(gid, light, mid, dark):
    return (f'<defs><radialGradient id="{gid}" cx="38%" cy="30%" r="78%">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.6" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{dark}"/></radialGradient></defs>')

# ---------------------------------------------------------------- common parts
COMMON = {
    "eyes_angry": svg(240, 120, f'''
  <g stroke="{INK}" stroke-width="7">
    <path d="M24 40 L104 62 Q106 104 66 104 Q22 104 24 40 Z" fill="#ffffff"/>
    <path d="M216 40 L136 62 Q134 104 174 104 Q218 104 216 40 Z" fill="#ffffff"/>
  </g>
  <circle cx="78" cy="82" r="15" fill="{INK}"/><circle cx="162" cy="82" r="15" fill="{INK}"/>
  <circle cx="83" cy="77" r="5" fill="#ffffff"/><circle cx="167" cy="77" r="5" fill="#ffffff"/>
  <path d="M14 22 L110 50 M226 22 L130 50" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>''',
        "A boss's fierce eyes under heavy brows."),
    "eyes_dizzy": svg(240, 120, f'''
  <g fill="#ffffff" stroke="{INK}" stroke-width="7"><circle cx="66" cy="66" r="44"/><circle cx="174" cy="66" r="44"/></g>
  <g fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round">
    <path d="M66 66 m0 -6 a6 6 0 1 1 -6 6 a14 14 0 1 1 14 14 a22 22 0 1 1 -22 -22 a28 28 0 1 1 28 28"/>
    <path d="M174 66 m0 -6 a6 6 0 1 0 6 6 a14 14 0 1 0 -14 14 a22 22 0 1 0 22 -22 a28 28 0 1 0 -28 28"/>
  </g>''', "Stunned: spiral eyes. The only look in which the boss can be hurt."),
    "eyes_hurt": svg(240, 120, f'''
  <g fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round">
    <path d="M30 40 L96 66 L30 92"/><path d="M210 40 L144 66 L210 92"/>
  </g>''', "Hurt: eyes squeezed shut."),
    "eyes_happy": svg(240, 120, f'''
  <g fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round">
    <path d="M28 84 Q66 26 104 84"/><path d="M136 84 Q174 26 212 84"/>
  </g>''', "Gloating: eyes curved up."),
    "mouth_fangs": svg(180, 90, f'''
  <path d="M16 22 Q90 70 164 22 Q150 74 90 78 Q30 74 16 22 Z" fill="#7a1e36" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M42 34 L54 62 L66 42 Z M138 34 L126 62 L114 42 Z" fill="#ffffff" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>''',
        "A grin with two fangs."),
    "mouth_roar": svg(180, 120, f'''
  <path d="M20 20 Q90 0 160 20 Q172 110 90 112 Q8 110 20 20 Z" fill="#7a1e36" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M60 92 Q90 72 120 92 Q104 106 90 106 Q76 106 60 92 Z" fill="#ff6f8a"/>
  <path d="M36 22 L50 50 L64 20 Z M144 22 L130 50 L116 20 Z" fill="#ffffff" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>''',
        "A roaring open mouth."),
    "mouth_o": svg(120, 100, f'''
  <ellipse cx="60" cy="52" rx="34" ry="38" fill="#7a1e36" stroke="{INK}" stroke-width="7"/>
  <path d="M36 72 Q60 58 84 72 Q72 86 60 86 Q48 86 36 72 Z" fill="#ff6f8a"/>''', "A dazed little o."),
    "star": svg(120, 120, f'''
  <path d="M60 6 L74 42 L114 44 L82 68 L94 108 L60 84 L26 108 L38 68 L6 44 L46 42 Z" fill="#ffe14a" stroke="#c98a12" stroke-width="6" stroke-linejoin="round"/>
  <path d="M48 40 L60 16 L66 36" fill="none" stroke="#fff6b0" stroke-width="6" stroke-linecap="round"/>''',
        "A dizzy star circling a stunned boss."),
    "shadow": svg(200, 60, '''
  <ellipse cx="100" cy="30" rx="96" ry="26" fill="#1a1020" fill-opacity="0.28"/>''', "The soft shadow under a boss."),
}

# ---------------------------------------------------------------- boss one: the horned brute
B1 = {
    "body": svg(320, 280, grad("b1", "#ffd09a", "#ff8a3a", "#d8521e") + f'''
  <path d="M20 240 Q6 40 160 18 Q314 40 300 240 Q296 270 266 270 L54 270 Q24 270 20 240 Z" fill="url(#b1)" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>
  <path d="M70 262 Q70 150 160 140 Q250 150 250 262 Z" fill="#ffe3b8" stroke="#c8662a" stroke-width="6"/>
  <g fill="none" stroke="#c8662a" stroke-width="6" stroke-linecap="round"><path d="M110 190 Q160 176 210 190"/><path d="M100 226 Q160 210 220 226"/></g>
  <g fill="#ffffff" opacity="0.45"><ellipse cx="110" cy="70" rx="40" ry="18" transform="rotate(-20 110 70)"/></g>''',
        "Boss one's body: a big orange brute with a pale striped belly."),
    "horn": svg(120, 160, f'''
  <path d="M30 150 Q10 70 60 14 Q70 6 76 16 Q56 70 96 150 Z" fill="#fff2d6" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
  <g stroke="#d8c09a" stroke-width="6" stroke-linecap="round"><path d="M34 120 L86 116"/><path d="M38 90 L76 84"/></g>''',
        "Boss one's horn (the right one is the same, mirrored)."),
    "foot": svg(160, 90, f'''
  <path d="M10 80 Q8 16 80 10 Q152 16 150 80 Z" fill="#8a3a1e" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
  <g fill="#fff2d6" stroke="{INK}" stroke-width="4"><path d="M26 80 L36 62 L46 80 Z"/><path d="M70 80 L80 60 L90 80 Z"/><path d="M114 80 L124 62 L134 80 Z"/></g>''',
        "Boss one's clawed foot."),
    "cannon": svg(100, 150, f'''
  <rect x="20" y="40" width="60" height="104" rx="14" fill="#7a8290" stroke="{INK}" stroke-width="8"/>
  <rect x="12" y="14" width="76" height="40" rx="12" fill="#9aa4b4" stroke="{INK}" stroke-width="8"/>
  <ellipse cx="50" cy="24" rx="24" ry="8" fill="{INK}"/>
  <rect x="30" y="70" width="10" height="60" rx="5" fill="#c4ccd8"/>''',
        "A cannon on boss one's back; its bullets leave from the muzzle at the top."),
}
B1_ICON = svg(200, 200, grad("i1", "#ffd09a", "#ff8a3a", "#d8521e") + f'''
  <circle cx="100" cy="100" r="92" fill="#2a1626" stroke="#ffd23a" stroke-width="8"/>
  <path d="M56 66 Q40 30 62 10 Q66 40 80 58 Z M144 66 Q160 30 138 10 Q134 40 120 58 Z" fill="#fff2d6" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M30 170 Q26 54 100 46 Q174 54 170 170 Z" fill="url(#i1)" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
  <path d="M50 96 L92 110 Q92 130 72 130 Q50 130 50 96 Z M150 96 L108 110 Q108 130 128 130 Q150 130 150 96 Z" fill="#ffffff" stroke="{INK}" stroke-width="5"/>
  <circle cx="76" cy="118" r="8" fill="{INK}"/><circle cx="124" cy="118" r="8" fill="{INK}"/>
  <path d="M44 84 L94 100 M156 84 L106 100" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>
  <path d="M66 146 Q100 166 134 146" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>''', "Boss one's portrait for the HUD bar.")

# ---------------------------------------------------------------- boss two: the crowned toad
B2 = {
    "body": svg(360, 240, grad("b2", "#e0c4ff", "#9a5ae0", "#6a2fb0") + f'''
  <path d="M14 200 Q4 70 90 44 Q180 18 270 44 Q356 70 346 200 Q342 230 300 230 L60 230 Q18 230 14 200 Z" fill="url(#b2)" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>
  <path d="M60 224 Q90 150 180 146 Q270 150 300 224 Z" fill="#f4e6ff" stroke="#8a4ad0" stroke-width="6"/>
  <g fill="#7a3ac8" opacity="0.6"><circle cx="80" cy="110" r="14"/><circle cx="280" cy="104" r="12"/><circle cx="250" cy="70" r="9"/><circle cx="112" cy="74" r="8"/></g>
  <g fill="#ffffff" opacity="0.4"><ellipse cx="120" cy="60" rx="44" ry="14" transform="rotate(-12 120 60)"/></g>''',
        "Boss two's body: a wide purple toad with spots."),
    "bulb": svg(120, 110, f'''
  <path d="M10 100 Q6 10 60 8 Q114 10 110 100 Z" fill="#b884f0" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
  <circle cx="60" cy="58" r="30" fill="#fff7c0" stroke="{INK}" stroke-width="6"/><circle cx="64" cy="60" r="14" fill="{INK}"/>''',
        "One of the toad's eye bumps on top of its head."),
    "crown": svg(200, 130, f'''
  <path d="M14 120 L8 30 L56 70 L100 8 L144 70 L192 30 L186 120 Z" fill="#ffd23a" stroke="#a86a08" stroke-width="8" stroke-linejoin="round"/>
  <rect x="14" y="96" width="172" height="24" rx="6" fill="#ffb81a" stroke="#a86a08" stroke-width="6"/>
  <circle cx="100" cy="84" r="12" fill="#ff4a7a" stroke="#a86a08" stroke-width="4"/><circle cx="48" cy="92" r="8" fill="#4ad8ff"/><circle cx="152" cy="92" r="8" fill="#4ad8ff"/>''',
        "Boss two's crown."),
    "foot": svg(170, 80, f'''
  <path d="M8 72 Q20 22 84 20 Q150 22 162 72 Z" fill="#7ad04a" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
  <g fill="#5aa82a"><circle cx="40" cy="64" r="10"/><circle cx="84" cy="60" r="10"/><circle cx="128" cy="64" r="10"/></g>''',
        "Boss two's webbed foot."),
    "cheek": svg(80, 50, '''<ellipse cx="40" cy="25" rx="34" ry="18" fill="#ff8ac0" fill-opacity="0.75"/>''', "A rosy cheek."),
}
B2_ICON = svg(200, 200, grad("i2", "#e0c4ff", "#9a5ae0", "#6a2fb0") + f'''
  <circle cx="100" cy="100" r="92" fill="#2a1626" stroke="#ffd23a" stroke-width="8"/>
  <path d="M58 56 L54 14 L78 34 L100 6 L122 34 L146 14 L142 56 Z" fill="#ffd23a" stroke="#a86a08" stroke-width="6" stroke-linejoin="round"/>
  <path d="M22 164 Q18 66 100 60 Q182 66 178 164 Z" fill="url(#i2)" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
  <circle cx="70" cy="104" r="20" fill="#fff7c0" stroke="{INK}" stroke-width="5"/><circle cx="130" cy="104" r="20" fill="#fff7c0" stroke="{INK}" stroke-width="5"/>
  <circle cx="72" cy="106" r="9" fill="{INK}"/><circle cx="128" cy="106" r="9" fill="{INK}"/>
  <path d="M52 138 Q100 168 148 138" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>''', "Boss two's portrait for the HUD bar.")

# ---------------------------------------------------------------- boss three: the rolling armadillo
B3 = {
    "shell": svg(300, 240, grad("b3", "#c8f0ea", "#4ab0a8", "#2a7a78") + f'''
  <path d="M16 220 Q10 30 150 20 Q290 30 284 220 Z" fill="url(#b3)" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>
  <g fill="none" stroke="#23686a" stroke-width="8" stroke-linecap="round">
    <path d="M60 214 Q56 90 104 34"/><path d="M108 218 Q104 90 130 22"/><path d="M160 218 Q164 90 170 22"/><path d="M210 214 Q220 90 210 30"/><path d="M252 210 Q262 110 246 50"/>
  </g>
  <g fill="#ffe14a" stroke="{INK}" stroke-width="5" stroke-linejoin="round">
    <path d="M96 34 L104 4 L116 30 Z"/><path d="M146 22 L152 -4 L162 22 Z"/><path d="M196 28 L208 2 L214 32 Z"/>
  </g>
  <g fill="#ffffff" opacity="0.4"><ellipse cx="100" cy="70" rx="40" ry="14" transform="rotate(-28 100 70)"/></g>''',
        "Boss three standing: a banded teal shell with golden spikes."),
    "ball": svg(260, 260, grad("b3b", "#c8f0ea", "#4ab0a8", "#2a7a78") + f'''
  <circle cx="130" cy="130" r="118" fill="url(#b3b)" stroke="{INK}" stroke-width="10"/>
  <g fill="none" stroke="#23686a" stroke-width="9" stroke-linecap="round">
    <path d="M40 70 Q130 110 220 70"/><path d="M22 130 Q130 170 238 130"/><path d="M40 192 Q130 226 220 192"/>
  </g>
  <g fill="#ffe14a" stroke="{INK}" stroke-width="5" stroke-linejoin="round">
    <path d="M124 14 L130 -2 L140 14 Z"/><path d="M246 124 L262 130 L246 138 Z"/><path d="M124 246 L130 262 L138 246 Z"/><path d="M14 124 L-2 130 L14 138 Z"/>
  </g>
  <path d="M70 60 Q100 36 140 34" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round" opacity="0.5"/>''',
        "Boss three curled up to roll: a banded ball with spikes; landing on it now hurts."),
    "head": svg(180, 150, f'''
  <path d="M20 120 Q6 40 80 24 Q150 16 172 80 Q178 110 150 118 Q110 140 60 140 Q26 140 20 120 Z" fill="#f0c8a0" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
  <path d="M40 36 Q30 2 60 10 Q70 24 64 40 Z M92 24 Q96 -6 122 8 Q122 26 110 34 Z" fill="#e0a880" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
  <ellipse cx="164" cy="82" rx="12" ry="10" fill="{INK}"/>''', "Boss three's snouted head."),
    "foot": svg(120, 80, f'''
  <path d="M8 72 Q10 16 60 12 Q110 16 112 72 Z" fill="#d89a70" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
  <g fill="#fff2d6" stroke="{INK}" stroke-width="4"><path d="M22 72 L30 56 L38 72 Z"/><path d="M52 72 L60 54 L68 72 Z"/><path d="M82 72 L90 56 L98 72 Z"/></g>''',
        "Boss three's foot."),
    "horn": svg(200, 110, f'''
  <path d="M10 56 L110 36 Q170 6 190 10 Q196 56 190 100 Q170 104 110 76 Z" fill="#ffd23a" stroke="#a86a08" stroke-width="8" stroke-linejoin="round"/>
  <ellipse cx="188" cy="55" rx="12" ry="44" fill="#a86a08"/><rect x="40" y="40" width="14" height="34" rx="5" fill="#ffb81a"/>''',
        "The horn boss three blows to call down a creep."),
}
B3_ICON = svg(200, 200, grad("i3", "#c8f0ea", "#4ab0a8", "#2a7a78") + f'''
  <circle cx="100" cy="100" r="92" fill="#2a1626" stroke="#ffd23a" stroke-width="8"/>
  <path d="M20 150 Q16 30 100 24 Q184 30 180 150 Z" fill="url(#i3)" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
  <g fill="none" stroke="#23686a" stroke-width="7" stroke-linecap="round"><path d="M60 148 Q56 70 80 36"/><path d="M140 148 Q144 70 120 36"/></g>
  <path d="M50 170 Q40 110 100 100 Q170 96 176 140 Q178 170 140 176 Z" fill="#f0c8a0" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>
  <circle cx="92" cy="132" r="9" fill="{INK}"/><circle cx="132" cy="128" r="9" fill="{INK}"/><ellipse cx="170" cy="144" rx="8" ry="7" fill="{INK}"/>''',
        "Boss three's portrait for the HUD bar.")

# ---------------------------------------------------------------- skeletons
def key(t, v, curve="smooth"):
    k = {"time": round(t, 4), "value": v}
    if curve:
        k["curve"] = curve
    return k

def step(t, v):
    return key(t, v, None)

def part(art, w, h, pivot=None):
    p = {"art": art, "size": [w, h]}
    if pivot:
        p["pivot"] = pivot
    return p

def face(eyes, mouth):
    return {"eyes": {"attachment": [step(0, eyes)]}, "mouth": {"attachment": [step(0, mouth)]}}

def no_stars():
    return {f"star{i}": {"attachment": [step(0, None)]} for i in range(3)}

def stars_on():
    return {f"star{i}": {"attachment": [step(0, "star")]} for i in range(3)}

def merge(*ds):
    out = {}
    for d in ds:
        for k, v in d.items():
            out.setdefault(k, {}).update(v)
    return out

COMMON_PARTS = {
    "eyes_angry": ("bosses/common/eyes_angry", 1.0, 0.5),
    "eyes_dizzy": ("bosses/common/eyes_dizzy", 1.0, 0.5),
    "eyes_hurt": ("bosses/common/eyes_hurt", 1.0, 0.5),
    "eyes_happy": ("bosses/common/eyes_happy", 1.0, 0.5),
    "mouth_fangs": ("bosses/common/mouth_fangs", 0.7, 0.35),
    "mouth_roar": ("bosses/common/mouth_roar", 0.7, 0.47),
    "mouth_o": ("bosses/common/mouth_o", 0.42, 0.35),
}

def star_bones(parent, at):
    bones = [{"name": "stars", "parent": parent, "position": at}]
    for i in range(3):
        import math
        a = math.radians(90 + 120 * i)
        bones.append({"name": f"star{i}", "parent": "stars", "position": [round(0.9 * math.cos(a), 3), round(0.3 * math.sin(a), 3)]})
    return bones

def star_slots():
    return [{"name": f"star{i}", "bone": f"star{i}"} for i in range(3)]

def stunned_bones(body="body", period=1.0):
    return {
        "stars": {"rotate": [key(0, 0, None), key(period, -360, None)],
                  "scale": [key(0, [1, 1]), key(period / 2, [1.1, 1.1]), key(period, [1, 1])]},
        body: {"rotate": [key(0, -5), key(period / 2, 5), key(period, -5)],
               "scale": [key(0, [1.02, 0.96]), key(period / 2, [0.98, 1.02]), key(period, [1.02, 0.96])]},
        **{f"star{i}": {"rotate": [key(0, 0, None), key(period, 360, None)]} for i in range(3)},
    }

def common_parts(scale=1.0):
    return {k: part(a, round(w * scale, 3), round(h * scale, 3)) for k, (a, w, h) in COMMON_PARTS.items()} | {
        "star": part("bosses/common/star", 0.42, 0.42), "shadow": part("bosses/common/shadow", 2.6, 0.5)}

def boss1():
    parts = common_parts(1.0) | {
        "body": part("bosses/boss1/body", 2.9, 2.54, [0.5, 0.0]),
        "horn": part("bosses/boss1/horn", 0.6, 0.8, [0.5, 0.05]),
        "foot": part("bosses/boss1/foot", 0.9, 0.5, [0.5, 0.0]),
        "cannon": part("bosses/boss1/cannon", 0.5, 0.75, [0.5, 0.05]),
    }
    bones = [
        {"name": "root"},
        {"name": "shadow", "parent": "root", "position": [0, 0.02]},
        {"name": "foot_b", "parent": "root", "position": [-0.75, 0]},
        {"name": "foot_f", "parent": "root", "position": [0.75, 0]},
        {"name": "body", "parent": "root", "position": [0, 0.12]},
        {"name": "cannon_l", "parent": "body", "position": [-0.95, 1.7], "rotation": 30},
        {"name": "cannon_r", "parent": "body", "position": [0.95, 1.7], "rotation": -30},
        {"name": "horn_l", "parent": "body", "position": [-0.55, 2.3], "rotation": 18, "scale": [-1, 1]},
        {"name": "horn_r", "parent": "body", "position": [0.55, 2.3], "rotation": -18},
        {"name": "face", "parent": "body", "position": [0, 1.45]},
        {"name": "eyes", "parent": "face", "position": [0, 0.12]},
        {"name": "mouth", "parent": "face", "position": [0, -0.42]},
    ] + star_bones("body", [0, 2.9])
    slots = [
        {"name": "shadow", "bone": "shadow", "attachment": "shadow"},
        {"name": "cannon_l", "bone": "cannon_l", "attachment": "cannon"},
        {"name": "cannon_r", "bone": "cannon_r", "attachment": "cannon"},
        {"name": "foot_b", "bone": "foot_b", "attachment": "foot", "color": "#d0d0d0"},
        {"name": "horn_l", "bone": "horn_l", "attachment": "horn"},
        {"name": "horn_r", "bone": "horn_r", "attachment": "horn"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "eyes", "bone": "eyes", "attachment": "eyes_angry"},
        {"name": "mouth", "bone": "mouth", "attachment": "mouth_fangs"},
        {"name": "foot_f", "bone": "foot_f", "attachment": "foot"},
    ] + star_slots()
    anims = {
        "Appear": {"duration": 1.0, "bones": {
            "body": {"scale": [key(0, [1, 1]), key(0.25, [1.12, 0.86]), key(0.5, [0.94, 1.1]), key(0.8, [1.04, 0.98]), key(1.0, [1, 1])]},
            "face": {"scale": [key(0, [1, 1]), key(0.5, [1.15, 1.15]), key(1.0, [1, 1])]}},
            "slots": merge(face("eyes_angry", "mouth_roar"), no_stars())},
        "Walk": {"duration": 0.8, "bones": {
            "foot_b": {"translate": [key(0, [-0.16, 0]), key(0.2, [0, 0.22]), key(0.4, [0.16, 0]), key(0.8, [-0.16, 0])]},
            "foot_f": {"translate": [key(0, [0.16, 0]), key(0.4, [-0.16, 0]), key(0.6, [0, 0.22]), key(0.8, [0.16, 0])]},
            "body": {"translate": [key(0, [0, 0]), key(0.2, [0, 0.08]), key(0.4, [0, 0]), key(0.6, [0, 0.08]), key(0.8, [0, 0])],
                     "rotate": [key(0, -3), key(0.4, 3), key(0.8, -3)]}},
            "slots": merge(face("eyes_angry", "mouth_fangs"), no_stars())},
        "AttackStart": {"duration": 0.6, "bones": {
            "body": {"scale": [key(0, [1, 1]), key(0.35, [1.18, 0.78]), key(0.6, [0.9, 1.14])],
                     "translate": [key(0, [0, 0]), key(0.35, [0, -0.08]), key(0.6, [0, 0.1])]},
            "cannon_l": {"rotate": [key(0, 0), key(0.6, 12)]}, "cannon_r": {"rotate": [key(0, 0), key(0.6, -12)]},
            "foot_b": {"translate": [key(0, [0, 0]), key(0.35, [-0.1, 0]), key(0.6, [0, 0])]},
            "foot_f": {"translate": [key(0, [0, 0]), key(0.35, [0.1, 0]), key(0.6, [0, 0])]}},
            "slots": merge(face("eyes_angry", "mouth_roar"), no_stars(),
                           {"body": {"color": [key(0, "#ffffff"), key(0.3, "#ffc0a0"), key(0.6, "#ffffff")]}})},
        "AttackEnd": {"duration": 0.45, "bones": {
            "body": {"scale": [key(0, [1.3, 0.7]), key(0.2, [0.92, 1.1]), key(0.45, [1, 1])]},
            "cannon_l": {"translate": [key(0, [0, 0]), key(0.35, [0.05, -0.12]), key(0.45, [0, 0])]},
            "cannon_r": {"translate": [key(0, [0, 0]), key(0.35, [-0.05, -0.12]), key(0.45, [0, 0])]}},
            "slots": merge(face("eyes_angry", "mouth_roar"), no_stars())},
        "Stunned": {"duration": 1.0, "bones": stunned_bones(),
                    "slots": merge(face("eyes_dizzy", "mouth_o"), stars_on(),
                                   {"body": {"color": [key(0, "#ffffff"), key(0.5, "#fff0c8"), key(1.0, "#ffffff")]}})},
        "Hit": {"duration": 1.2, "bones": {
            "body": {"scale": [key(0, [1.35, 0.6]), key(0.2, [0.88, 1.12]), key(0.4, [1.05, 0.96]), key(0.6, [1, 1]), key(0.9, [1.06, 0.95]), key(1.2, [1, 1])],
                     "rotate": [key(0, 0), key(0.1, -6), key(0.2, 6), key(0.3, -4), key(0.6, 0)]}},
            "slots": merge(face("eyes_hurt", "mouth_roar"), no_stars(),
                           {"body": {"color": [key(0, "#ff8080"), key(0.3, "#ffc0c0"), key(0.6, "#ff8080"), key(0.9, "#ffc0c0"), key(1.2, "#ffffff")]}})},
        "Die": {"duration": 1.2, "bones": {
            "body": {"rotate": [key(0, 0), key(0.1, -8), key(0.2, 8), key(0.3, -8), key(0.4, 8), key(0.5, 0)],
                     "scale": [key(0, [1, 1]), key(0.5, [1.05, 1.05]), key(1.2, [1.6, 0.1])]},
            "horn_l": {"translate": [key(0.5, [0, 0]), key(1.0, [-0.6, 0.8])], "rotate": [key(0.5, 0), key(1.0, 90)]},
            "horn_r": {"translate": [key(0.5, [0, 0]), key(1.0, [0.6, 0.8])], "rotate": [key(0.5, 0), key(1.0, -90)]}},
            "slots": merge(face("eyes_hurt", "mouth_o"), no_stars(),
                           {k: {"alpha": [key(0.6, 1), key(1.2, 0)]} for k in
                            ["body", "eyes", "mouth", "horn_l", "horn_r", "cannon_l", "cannon_r", "foot_b", "foot_f", "shadow"]})},
    }
    return {"comment": "Boss one, the horned brute: walks, leaps at a bound and crashes down with a volley from its back cannons. Written by tools/art/make_boss_art.py.",
            "defaultMix": 0.12, "parts": parts, "bones": bones, "slots": slots, "skins": {"default": {}}, "animations": anims}

def boss2():
    parts = common_parts(1.1) | {
        "body": part("bosses/boss2/body", 3.1, 2.06, [0.5, 0.0]),
        "bulb": part("bosses/boss2/bulb", 0.72, 0.66, [0.5, 0.1]),
        "crown": part("bosses/boss2/crown", 1.0, 0.65, [0.5, 0.05]),
        "foot": part("bosses/boss2/foot", 0.95, 0.45, [0.5, 0.0]),
        "cheek": part("bosses/boss2/cheek", 0.45, 0.28),
    }
    bones = [
        {"name": "root"},
        {"name": "shadow", "parent": "root", "position": [0, 0.02]},
        {"name": "foot_b", "parent": "root", "position": [-0.9, 0]},
        {"name": "foot_f", "parent": "root", "position": [0.9, 0]},
        {"name": "body", "parent": "root", "position": [0, 0.1]},
        {"name": "bulb_l", "parent": "body", "position": [-0.7, 1.6]},
        {"name": "bulb_r", "parent": "body", "position": [0.7, 1.6]},
        {"name": "crown", "parent": "body", "position": [0, 1.82]},
        {"name": "face", "parent": "body", "position": [0, 1.05]},
        {"name": "eyes", "parent": "face", "position": [0, 0.2]},
        {"name": "mouth", "parent": "face", "position": [0, -0.3]},
        {"name": "cheek_l", "parent": "face", "position": [-0.85, -0.15]},
        {"name": "cheek_r", "parent": "face", "position": [0.85, -0.15]},
    ] + star_bones("body", [0, 2.7])
    slots = [
        {"name": "shadow", "bone": "shadow", "attachment": "shadow"},
        {"name": "foot_b", "bone": "foot_b", "attachment": "foot", "color": "#d0d0d0"},
        {"name": "bulb_l", "bone": "bulb_l", "attachment": "bulb"},
        {"name": "bulb_r", "bone": "bulb_r", "attachment": "bulb"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "crown", "bone": "crown", "attachment": "crown"},
        {"name": "cheek_l", "bone": "cheek_l", "attachment": "cheek"},
        {"name": "cheek_r", "bone": "cheek_r", "attachment": "cheek"},
        {"name": "eyes", "bone": "eyes", "attachment": "eyes_angry"},
        {"name": "mouth", "bone": "mouth", "attachment": "mouth_fangs"},
        {"name": "foot_f", "bone": "foot_f", "attachment": "foot"},
    ] + star_slots()
    hop = {"duration": 0.9, "bones": {
        "body": {"scale": [key(0, [1.15, 0.85]), key(0.15, [0.9, 1.12]), key(0.55, [1.0, 1.0]), key(0.8, [1.05, 0.95]), key(0.9, [1.15, 0.85])]},
        "foot_b": {"translate": [key(0, [0, 0]), key(0.2, [-0.1, -0.05]), key(0.6, [0, 0]), key(0.9, [0, 0])]},
        "foot_f": {"translate": [key(0, [0, 0]), key(0.2, [0.1, -0.05]), key(0.6, [0, 0]), key(0.9, [0, 0])]},
        "crown": {"rotate": [key(0, 0), key(0.2, 8), key(0.5, -6), key(0.9, 0)],
                  "translate": [key(0, [0, 0]), key(0.2, [0, 0.12]), key(0.6, [0, 0]), key(0.9, [0, 0])]},
        "bulb_l": {"translate": [key(0, [0, -0.05]), key(0.2, [0, 0.08]), key(0.9, [0, -0.05])]},
        "bulb_r": {"translate": [key(0, [0, -0.05]), key(0.2, [0, 0.08]), key(0.9, [0, -0.05])]}},
        "slots": merge(face("eyes_angry", "mouth_fangs"), no_stars())}
    anims = {
        "Appear": {"duration": 1.0, "bones": {
            "body": {"scale": [key(0, [1, 1]), key(0.3, [1.2, 0.8]), key(0.6, [0.9, 1.15]), key(1.0, [1, 1])]},
            "crown": {"translate": [key(0, [0, 0]), key(0.6, [0, 0.35]), key(1.0, [0, 0])], "rotate": [key(0, 0), key(0.6, 20), key(1.0, 0)]}},
            "slots": merge(face("eyes_angry", "mouth_roar"), no_stars())},
        "Walk": hop,
        "AttackStart": {"duration": 0.5, "bones": {
            "body": {"scale": [key(0, [1, 1]), key(0.25, [1.2, 0.8]), key(0.5, [0.92, 1.1])]}},
            "slots": merge(face("eyes_angry", "mouth_roar"), no_stars(),
                           {"body": {"color": [key(0, "#ffffff"), key(0.25, "#ffb0d0"), key(0.5, "#ffffff")]}})},
        "AttackEnd": {"duration": 0.4, "bones": {"body": {"scale": [key(0, [1.35, 0.66]), key(0.2, [0.92, 1.08]), key(0.4, [1, 1])]}},
                      "slots": merge(face("eyes_angry", "mouth_roar"), no_stars())},
        "Stunned": {"duration": 1.2, "bones": stunned_bones(period=1.2) | {
            "crown": {"rotate": [key(0, -25), key(0.6, -15), key(1.2, -25)], "translate": [key(0, [-0.3, -0.1]), key(1.2, [-0.3, -0.1])]}},
            "slots": merge(face("eyes_dizzy", "mouth_o"), stars_on(),
                           {"body": {"color": [key(0, "#ffffff"), key(0.6, "#f0e0ff"), key(1.2, "#ffffff")]}})},
        "Hit": {"duration": 1.2, "bones": {
            "body": {"scale": [key(0, [1.4, 0.55]), key(0.2, [0.86, 1.15]), key(0.4, [1.05, 0.95]), key(0.6, [1, 1])]},
            "crown": {"translate": [key(0, [0, 0.5]), key(0.3, [0, 0.2]), key(0.6, [0, 0])]}},
            "slots": merge(face("eyes_hurt", "mouth_roar"), no_stars(),
                           {"body": {"color": [key(0, "#ff8080"), key(0.3, "#ffc0c0"), key(0.6, "#ff8080"), key(0.9, "#ffc0c0"), key(1.2, "#ffffff")]}})},
        "Die": {"duration": 1.2, "bones": {
            "body": {"scale": [key(0, [1, 1]), key(0.3, [1.2, 0.8]), key(0.5, [0.8, 1.3]), key(1.2, [1.8, 0.05])]},
            "crown": {"translate": [key(0, [0, 0]), key(0.6, [0.4, 1.4]), key(1.2, [1.2, -1.0])], "rotate": [key(0, 0), key(1.2, -200)]}},
            "slots": merge(face("eyes_hurt", "mouth_o"), no_stars(),
                           {k: {"alpha": [key(0.6, 1), key(1.2, 0)]} for k in
                            ["body", "eyes", "mouth", "bulb_l", "bulb_r", "cheek_l", "cheek_r", "foot_b", "foot_f", "shadow", "crown"]})},
    }
    return {"comment": "Boss two, the crowned toad: hops all the time; turned at a bound, its next landing stuns it. Written by tools/art/make_boss_art.py.",
            "defaultMix": 0.1, "parts": parts, "bones": bones, "slots": slots, "skins": {"default": {}}, "animations": anims}

def boss3():
    parts = common_parts(0.62) | {
        "shell": part("bosses/boss3/shell", 2.5, 2.0, [0.5, 0.0]),
        "ball": part("bosses/boss3/ball", 2.3, 2.3),
        "head": part("bosses/boss3/head", 1.1, 0.92, [0.2, 0.2]),
        "foot": part("bosses/boss3/foot", 0.6, 0.4, [0.5, 0.0]),
        "horn": part("bosses/boss3/horn", 0.9, 0.5, [0.05, 0.5]),
    }
    bones = [
        {"name": "root"},
        {"name": "shadow", "parent": "root", "position": [0, 0.02]},
        {"name": "foot_b", "parent": "root", "position": [-0.7, 0]},
        {"name": "foot_f", "parent": "root", "position": [0.7, 0]},
        {"name": "body", "parent": "root", "position": [0, 0.16]},
        {"name": "ball", "parent": "root", "position": [0, 1.12]},
        {"name": "head", "parent": "body", "position": [0.85, 0.55]},
        {"name": "eyes", "parent": "head", "position": [0.42, 0.5]},
        {"name": "mouth", "parent": "head", "position": [0.62, 0.15]},
        {"name": "horn", "parent": "head", "position": [0.8, 0.25], "rotation": 20},
    ] + star_bones("body", [0, 2.4])
    slots = [
        {"name": "shadow", "bone": "shadow", "attachment": "shadow"},
        {"name": "foot_b", "bone": "foot_b", "attachment": "foot", "color": "#d0d0d0"},
        {"name": "body", "bone": "body", "attachment": "shell"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "eyes", "bone": "eyes", "attachment": "eyes_angry"},
        {"name": "mouth", "bone": "mouth", "attachment": "mouth_fangs"},
        {"name": "horn", "bone": "horn"},
        {"name": "foot_f", "bone": "foot_f", "attachment": "foot"},
        {"name": "ball", "bone": "ball"},
    ] + star_slots()
    standing = {"body": {"attachment": [step(0, "shell")]}, "head": {"attachment": [step(0, "head")]},
                "foot_b": {"attachment": [step(0, "foot")]}, "foot_f": {"attachment": [step(0, "foot")]},
                "ball": {"attachment": [step(0, None)]}, "shadow": {"attachment": [step(0, "shadow")]}}
    curled = {"body": {"attachment": [step(0, None)]}, "head": {"attachment": [step(0, None)]},
              "eyes": {"attachment": [step(0, None)]}, "mouth": {"attachment": [step(0, None)]},
              "foot_b": {"attachment": [step(0, None)]}, "foot_f": {"attachment": [step(0, None)]},
              "horn": {"attachment": [step(0, None)]}, "ball": {"attachment": [step(0, "ball")]},
              "shadow": {"attachment": [step(0, None)]}}
    no_horn = {"horn": {"attachment": [step(0, None)]}}
    anims = {
        "Appear": {"duration": 1.0, "bones": {
            "head": {"rotate": [key(0, 0), key(0.3, 20), key(0.7, 20), key(1.0, 0)]},
            "body": {"scale": [key(0, [1, 1]), key(0.3, [1.1, 0.9]), key(0.6, [0.95, 1.08]), key(1.0, [1, 1])]}},
            "slots": merge(standing, face("eyes_angry", "mouth_roar"), no_horn, no_stars())},
        "Walk": {"duration": 0.8, "bones": {
            "foot_b": {"translate": [key(0, [-0.12, 0]), key(0.2, [0, 0.14]), key(0.4, [0.12, 0]), key(0.8, [-0.12, 0])]},
            "foot_f": {"translate": [key(0, [0.12, 0]), key(0.4, [-0.12, 0]), key(0.6, [0, 0.14]), key(0.8, [0.12, 0])]},
            "body": {"translate": [key(0, [0, 0]), key(0.2, [0, 0.05]), key(0.4, [0, 0]), key(0.6, [0, 0.05]), key(0.8, [0, 0])]},
            "head": {"rotate": [key(0, -4), key(0.4, 4), key(0.8, -4)]}},
            "slots": merge(standing, face("eyes_angry", "mouth_fangs"), no_horn, no_stars())},
        "Roll": {"duration": 0.4, "bones": {
            "ball": {"scale": [key(0, [1, 1]), key(0.2, [1.04, 0.96]), key(0.4, [1, 1])]}},
            "slots": merge(curled, no_stars())},
        "CallStart": {"duration": 0.5, "bones": {
            "head": {"rotate": [key(0, 0), key(0.5, 35)], "translate": [key(0, [0, 0]), key(0.5, [0, 0.2])]},
            "horn": {"scale": [key(0, [0.2, 0.2]), key(0.5, [1, 1])]},
            "body": {"scale": [key(0, [1, 1]), key(0.5, [0.95, 1.08])]}},
            "slots": merge(standing, face("eyes_angry", "mouth_o"), {"horn": {"attachment": [step(0, "horn")]}}, no_stars())},
        "Call": {"duration": 0.5, "bones": {
            "head": {"rotate": [key(0, 35), key(0.25, 40), key(0.5, 35)], "translate": [key(0, [0, 0.2]), key(0.5, [0, 0.2])]},
            "horn": {"scale": [key(0, [1, 1]), key(0.12, [1.2, 1.3]), key(0.25, [1, 1]), key(0.37, [1.2, 1.3]), key(0.5, [1, 1])]},
            "body": {"scale": [key(0, [0.95, 1.08]), key(0.25, [1.0, 1.03]), key(0.5, [0.95, 1.08])]}},
            "slots": merge(standing, face("eyes_angry", "mouth_o"), {"horn": {"attachment": [step(0, "horn")]}}, no_stars(),
                           {"body": {"color": [key(0, "#ffffff"), key(0.25, "#fff0a0"), key(0.5, "#ffffff")]}})},
        "CallEnd": {"duration": 0.4, "bones": {
            "head": {"rotate": [key(0, 35), key(0.4, 0)], "translate": [key(0, [0, 0.2]), key(0.4, [0, 0])]},
            "horn": {"scale": [key(0, [1, 1]), key(0.4, [0.1, 0.1])]},
            "body": {"scale": [key(0, [0.95, 1.08]), key(0.4, [1, 1])]}},
            "slots": merge(standing, face("eyes_angry", "mouth_fangs"), {"horn": {"attachment": [step(0, "horn")]}}, no_stars())},
        "Stunned": {"duration": 1.0, "bones": stunned_bones() | {"head": {"rotate": [key(0, -20), key(0.5, -10), key(1.0, -20)]}},
                    "slots": merge(standing, face("eyes_dizzy", "mouth_o"), no_horn, stars_on(),
                                   {"body": {"color": [key(0, "#ffffff"), key(0.5, "#e0fff8"), key(1.0, "#ffffff")]}})},
        "Hit": {"duration": 1.2, "bones": {
            "body": {"scale": [key(0, [1.35, 0.6]), key(0.2, [0.88, 1.12]), key(0.4, [1.05, 0.96]), key(0.6, [1, 1])]},
            "head": {"rotate": [key(0, -30), key(0.3, 10), key(0.6, 0)]}},
            "slots": merge(standing, face("eyes_hurt", "mouth_roar"), no_horn, no_stars(),
                           {"body": {"color": [key(0, "#ff8080"), key(0.3, "#ffc0c0"), key(0.6, "#ff8080"), key(0.9, "#ffc0c0"), key(1.2, "#ffffff")]}})},
        "Die": {"duration": 1.2, "bones": {
            "body": {"rotate": [key(0, 0), key(0.1, -8), key(0.2, 8), key(0.3, -8), key(0.4, 0)],
                     "scale": [key(0, [1, 1]), key(0.4, [1.05, 1.05]), key(1.2, [1.6, 0.1])]},
            "head": {"rotate": [key(0, 0), key(0.6, -60)]}},
            "slots": merge(standing, face("eyes_hurt", "mouth_o"), no_horn, no_stars(),
                           {k: {"alpha": [key(0.6, 1), key(1.2, 0)]} for k in ["body", "head", "eyes", "mouth", "foot_b", "foot_f", "shadow"]})},
    }
    return {"comment": "Boss three, the rolling armadillo: rolls as a spiked ball (landing on it then hurts), stands at a bound and blows its horn to call down a creep. Written by tools/art/make_boss_art.py.",
            "defaultMix": 0.1, "parts": parts, "bones": bones, "slots": slots, "skins": {"default": {}}, "animations": anims}

if __name__ == "__main__":
    root = "content/art/bosses"
    for name, text in COMMON.items():
        write(f"{root}/common/{name}.svg", text)
    for folder, parts, icon in (("boss1", B1, B1_ICON), ("boss2", B2, B2_ICON), ("boss3", B3, B3_ICON)):
        for name, text in parts.items():
            write(f"{root}/{folder}/{name}.svg", text)
        write(f"{root}/{folder}/icon.svg", icon)
    for name, make in (("boss1", boss1), ("boss2", boss2), ("boss3", boss3)):
        with open(f"content/anim/{name}.json", "w") as f:
            json.dump(make(), f, indent=1)
            f.write("\n")

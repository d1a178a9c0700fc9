#!/usr/bin/env python3
"""Writes content/anim/enemy.json and content/anim/enemy_boom.json: the skeletons of the
walking enemies and of the exploding enemy, with one skin per look. Run from the repo root
after changing a look or an animation here."""
import json

def key(t, v, curve="smooth"):
    k = {"time": t, "value": v}
    if curve:
        k["curve"] = curve
    return k

def part(art, w, h, pivot=None):
    p = {"art": art, "size": [w, h]}
    if pivot:
        p["pivot"] = pivot
    return p

# Looks: name -> (body colour, hat part or None, feet colour)
LOOKS = {
    "sprout": ("#7fd24a", "hat_leaf", "#4f9a2a"),     # grass field
    "beetle": ("#ff6b4a", "hat_horns", "#b8402a"),    # grass field
    "moss": ("#4f9a5a", "hat_moss", "#2f6a3a"),       # deep forest
    "shroom": ("#f2dcb8", "hat_cap", "#b89a70"),      # deep forest
    "ghoul": ("#a98ae0", "hat_skull", "#6a4aa8"),     # undead graveyard
    "wisp": ("#7fe0d8", None, "#3aa8a0"),             # undead graveyard
    "rock": ("#a8a4a0", "hat_horns", "#6e6a66"),      # dark dungeon
    "imp": ("#e05a5a", "hat_horns", "#9a2a2a"),       # dark dungeon
    "dust": ("#e0b860", "hat_helmet", "#a88230"),     # ruined city
    "rat": ("#b0a090", None, "#7a6a5a"),              # ruined city
    "bot": ("#9ab4d0", "hat_antenna", "#5a7490"),     # factory
    "rust": ("#d08a4a", "hat_helmet", "#8a5420"),     # factory
}

def enemy():
    parts = {
        "body": part("enemy/body", 1.1, 0.86, [0.5, 0.0]),
        "belly": part("enemy/belly", 0.62, 0.36),
        "foot": part("enemy/foot", 0.34, 0.2),
        "eyes_open": part("enemy/eyes_open", 0.56, 0.28),
        "eyes_angry": part("enemy/eyes_angry", 0.56, 0.28),
        "eyes_hurt": part("enemy/eyes_hurt", 0.56, 0.28),
        "eyes_happy": part("enemy/eyes_happy", 0.56, 0.28),
        "mouth_fang": part("enemy/mouth_fang", 0.3, 0.15),
        "mouth_open": part("enemy/mouth_open", 0.3, 0.15),
        "mark": part("enemy/mark_notice", 0.18, 0.36),
        "hat_leaf": part("enemy/hat_leaf", 0.36, 0.3, [0.5, 0.05]),
        "hat_horns": part("enemy/hat_horns", 0.8, 0.4, [0.5, 0.05]),
        "hat_cap": part("enemy/hat_cap", 1.2, 0.66, [0.5, 0.12]),
        "hat_moss": part("enemy/hat_moss", 1.0, 0.4, [0.5, 0.2]),
        "hat_skull": part("enemy/hat_skull", 0.36, 0.31, [0.5, 0.05]),
        "hat_helmet": part("enemy/hat_helmet", 1.0, 0.5, [0.5, 0.1]),
        "hat_antenna": part("enemy/hat_antenna", 0.26, 0.32, [0.5, 0.0]),
    }
    bones = [
        {"name": "root"},
        {"name": "foot_b", "parent": "root", "position": [-0.26, 0.07]},
        {"name": "foot_f", "parent": "root", "position": [0.26, 0.07]},
        {"name": "body", "parent": "root", "position": [0, 0.06]},
        {"name": "face", "parent": "body", "position": [0.14, 0.44]},
        {"name": "eyes", "parent": "face", "position": [0, 0.06]},
        {"name": "mouth", "parent": "face", "position": [0.02, -0.16]},
        {"name": "belly", "parent": "body", "position": [0, 0.2]},
        {"name": "hat", "parent": "body", "position": [0.0, 0.76]},
        {"name": "mark", "parent": "root", "position": [0.1, 1.3]},
    ]
    slots = [
        {"name": "foot_b", "bone": "foot_b", "attachment": "foot", "color": "#cccccc"},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "belly", "bone": "belly", "attachment": "belly"},
        {"name": "eyes", "bone": "eyes", "attachment": "eyes_open"},
        {"name": "mouth", "bone": "mouth", "attachment": "mouth_fang"},
        {"name": "hat", "bone": "hat"},
        {"name": "foot_f", "bone": "foot_f", "attachment": "foot"},
        {"name": "mark", "bone": "mark"},
    ]
    skins = {"default": {}}
    for name, (colour, hat, feet) in LOOKS.items():
        skins[name] = {
            "body": {"part": "body", "color": colour},
            "foot_b": {"part": "foot", "color": feet},
            "foot_f": {"part": "foot", "color": feet},
            "hat": hat,
        }

    def walk(period, step, lift, eyes, mouth):
        h = period / 2
        return {
            "duration": period,
            "bones": {
                "foot_b": {"translate": [key(0, [-step, 0]), key(h / 2, [0, lift]), key(h, [step, 0]), key(period, [-step, 0])]},
                "foot_f": {"translate": [key(0, [step, 0]), key(h, [-step, 0]), key(h * 1.5, [0, lift]), key(period, [step, 0])]},
                "body": {"translate": [key(0, [0, 0]), key(h / 2, [0, 0.04]), key(h, [0, 0]), key(h * 1.5, [0, 0.04]), key(period, [0, 0])],
                         "rotate": [key(0, -3), key(h, 3), key(period, -3)]},
            },
            "slots": {"eyes": {"attachment": [key(0, eyes, None)]}, "mouth": {"attachment": [key(0, mouth, None)]},
                      "mark": {"attachment": [key(0, None, None)]}},
        }

    anims = {
        "Walk": walk(0.8, 0.08, 0.06, "eyes_open", "mouth_fang"),
        "Chase": walk(0.4, 0.12, 0.1, "eyes_angry", "mouth_open"),
        "Notice": {
            "duration": 0.45,
            "bones": {"body": {"scale": [key(0, [1, 1]), key(0.12, [1.08, 0.88]), key(0.25, [0.92, 1.12]), key(0.45, [1, 1])],
                               "translate": [key(0, [0, 0]), key(0.25, [0, 0.18]), key(0.45, [0, 0])]},
                      "mark": {"scale": [key(0, [0.2, 0.2]), key(0.15, [1.2, 1.2]), key(0.45, [1, 1])]}},
            "slots": {"eyes": {"attachment": [key(0, "eyes_open", None)]}, "mouth": {"attachment": [key(0, "mouth_open", None)]},
                      "mark": {"attachment": [key(0, "mark", None)]}},
        },
        "Hurt": {
            "duration": 0.4,
            "bones": {"body": {"scale": [key(0, [1.35, 0.55]), key(0.2, [0.9, 1.1]), key(0.4, [1, 1])]}},
            "slots": {"eyes": {"attachment": [key(0, "eyes_hurt", None)]}, "mouth": {"attachment": [key(0, "mouth_open", None)]},
                      "body": {"color": [key(0, "#ffb0b0"), key(0.4, "#ffffff")]},
                      "mark": {"attachment": [key(0, None, None)]}},
        },
        "Happy": {
            "duration": 0.6,
            "bones": {"body": {"translate": [key(0, [0, 0]), key(0.3, [0, 0.3]), key(0.6, [0, 0])],
                               "scale": [key(0, [1.1, 0.9]), key(0.15, [0.95, 1.05]), key(0.45, [1, 1]), key(0.6, [1.1, 0.9])]}},
            "slots": {"eyes": {"attachment": [key(0, "eyes_happy", None)]}, "mouth": {"attachment": [key(0, "mouth_open", None)]},
                      "mark": {"attachment": [key(0, None, None)]}},
        },
        "Die": {
            "duration": 0.3,
            "bones": {"body": {"scale": [key(0, [1, 1]), key(0.3, [1.6, 0.2])]}},
            "slots": {"eyes": {"attachment": [key(0, "eyes_hurt", None)]}, "body": {"alpha": [key(0, 1), key(0.3, 0)]}},
        },
    }
    return {"comment": "Walking enemies: one creature, a skin per look (two per theme). Written by tools/art/make_enemy_anims.py.",
            "defaultMix": 0.1, "parts": parts, "bones": bones, "slots": slots, "skins": skins, "animations": anims}

BOOM_LOOKS = {
    "bomb": "#5a5a78", "pumpkin": "#ff8a2a", "moss": "#4f8a4a", "ghost": "#b8a0f0",
    "iron": "#8a8f98", "toxic": "#9ad84a",
}

def boom():
    parts = {
        "shell": part("enemy/bomb", 0.9, 0.9),
        "fuse": part("enemy/fuse", 0.22, 0.28, [0.3, 0.0]),
        "spark": part("enemy/spark", 0.26, 0.26),
        "eyes_open": part("enemy/eyes_open", 0.44, 0.22),
        "eyes_angry": part("enemy/eyes_angry", 0.44, 0.22),
        "eyes_hurt": part("enemy/eyes_hurt", 0.44, 0.22),
        "eyes_happy": part("enemy/eyes_happy", 0.44, 0.22),
        "foot": part("enemy/foot", 0.3, 0.18),
    }
    bones = [
        {"name": "root"},
        {"name": "foot_b", "parent": "root", "position": [-0.2, 0.07]},
        {"name": "foot_f", "parent": "root", "position": [0.2, 0.07]},
        {"name": "body", "parent": "root", "position": [0, 0.5]},
        {"name": "eyes", "parent": "body", "position": [0.1, 0.0]},
        {"name": "fuse", "parent": "body", "position": [0.0, 0.42]},
        {"name": "spark", "parent": "fuse", "position": [0.1, 0.27]},
    ]
    slots = [
        {"name": "foot_b", "bone": "foot_b", "attachment": "foot", "color": "#bbbbbb"},
        {"name": "fuse", "bone": "fuse", "attachment": "fuse"},
        {"name": "spark", "bone": "spark", "attachment": "spark"},
        {"name": "shell", "bone": "body", "attachment": "shell"},
        {"name": "eyes", "bone": "eyes", "attachment": "eyes_open"},
        {"name": "foot_f", "bone": "foot_f", "attachment": "foot"},
    ]
    skins = {"default": {}}
    for name, colour in BOOM_LOOKS.items():
        skins[name] = {"shell": {"part": "shell", "color": colour}}

    def waddle(period, eyes):
        h = period / 2
        return {"duration": period,
                "bones": {"body": {"rotate": [key(0, -6), key(h, 6), key(period, -6)],
                                   "translate": [key(0, [0, 0]), key(h / 2, [0, 0.04]), key(h, [0, 0]), key(h * 1.5, [0, 0.04]), key(period, [0, 0])]},
                          "foot_b": {"translate": [key(0, [-0.06, 0]), key(h, [0.06, 0.04]), key(period, [-0.06, 0])]},
                          "foot_f": {"translate": [key(0, [0.06, 0.04]), key(h, [-0.06, 0]), key(period, [0.06, 0.04])]},
                          "spark": {"scale": [key(0, [0.6, 0.6]), key(h, [0.9, 0.9]), key(period, [0.6, 0.6])]}},
                "slots": {"eyes": {"attachment": [key(0, eyes, None)]}}}

    anims = {
        "Walk": waddle(0.8, "eyes_open"),
        "Chase": waddle(0.4, "eyes_angry"),
        "Notice": {"duration": 0.4, "bones": {"body": {"translate": [key(0, [0, 0]), key(0.2, [0, 0.2]), key(0.4, [0, 0])]}},
                   "slots": {"eyes": {"attachment": [key(0, "eyes_angry", None)]}}},
        "Hurt": {"duration": 0.35, "bones": {"body": {"scale": [key(0, [1.3, 0.6]), key(0.35, [1, 1])]}},
                 "slots": {"eyes": {"attachment": [key(0, "eyes_hurt", None)]}}},
        "Happy": {"duration": 0.6, "bones": {"body": {"translate": [key(0, [0, 0]), key(0.3, [0, 0.25]), key(0.6, [0, 0])]}},
                  "slots": {"eyes": {"attachment": [key(0, "eyes_happy", None)]}}},
        "Fuse": {"duration": 1.2,
                 "bones": {"body": {"scale": [key(0, [1, 1]), key(0.3, [1.08, 1.08]), key(0.5, [1, 1]), key(0.8, [1.15, 1.15]),
                                              key(0.95, [1.05, 1.05]), key(1.2, [1.35, 1.35])],
                                    "rotate": [key(0, 0), key(0.1, -8), key(0.2, 8), key(0.3, -8), key(0.4, 8), key(0.5, 0), key(1.2, 0)]},
                           "spark": {"scale": [key(0, [1, 1]), key(0.15, [1.6, 1.6]), key(0.3, [1, 1]), key(0.45, [1.6, 1.6]), key(0.6, [1, 1]),
                                               key(0.75, [1.8, 1.8]), key(0.9, [1, 1]), key(1.2, [2, 2])]},
                           "fuse": {"scale": [key(0, [1, 1]), key(1.2, [1, 0.2])]}},
                 "slots": {"eyes": {"attachment": [key(0, "eyes_angry", None), key(0.8, "eyes_hurt", None)]},
                           "shell": {"color": [key(0, "#ffffff"), key(0.3, "#ff7070"), key(0.5, "#ffffff"), key(0.8, "#ff5050"),
                                               key(0.95, "#ffffff"), key(1.2, "#ff3030")]}}},
    }
    return {"comment": "Exploding enemies: a walking bomb, a skin per look. Written by tools/art/make_enemy_anims.py.",
            "defaultMix": 0.08, "parts": parts, "bones": bones, "slots": slots, "skins": skins, "animations": anims}

if __name__ == "__main__":
    for name, data in (("enemy", enemy()), ("enemy_boom", boom())):
        with open(f"content/anim/{name}.json", "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")

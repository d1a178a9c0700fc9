#!/usr/bin/env python3
"""Writes the levels that bring in enemies and the ball's skills: grass field 20-23 and deep
forest 00-02. Each level is a list of ground islands (the top outline, left to right) and the
things placed on them. Run from the repo root; then re-search the replays."""
import json

def island(name, top, theme, bottom=-60.0):
    """Ground: one edge collider along the top, a plain backing and tiled pieces of about
    12 units so the fill never builds long triangles."""
    pts = [list(p) for p in top]
    outline = pts + [[pts[-1][0], bottom], [pts[0][0], bottom]]
    pieces, start = [], 0
    for i in range(1, len(pts)):
        if pts[i][0] - pts[start][0] >= 12 or i == len(pts) - 1:
            seg = pts[start:i + 1]
            pieces.append({"name": f"Fill{len(pieces) + 1}", "components": [{"type": "TerrainFill",
                           "points": seg + [[seg[-1][0], bottom], [seg[0][0], bottom]], "outlineWidth": 0,
                           "fillSprite": f"themes/{theme}/ground", "edgeSprite": f"themes/{theme}/edge"}]})
            start = i
    backing = {"name": "Backing", "comment": "Plain ground under the tiled pieces, so no seam between them shows through.",
               "components": [{"type": "TerrainFill", "points": outline, "fillSprite": "", "tileSize": [0, 0], "edgeSprite": "",
                               "fillColor": BACKING[theme], "outlineWidth": 0.06, "sortingOrder": -1}]}
    # The collider runs down both sides too, so a ball in a pit meets the island's wall
    # instead of slipping under its top.
    sides = [[pts[0][0], bottom]] + pts + [[pts[-1][0], bottom]]
    return {"name": name, "tag": "Ground", "components": [{"type": "EdgeCollider2D", "points": sides}], "children": [backing] + pieces}

BACKING = {"GrassField": "#8e6140", "Deep_Forest": "#43352a"}
LOOKS = {"GrassField": ("sprout", "beetle", "bomb"), "Deep_Forest": ("moss", "shroom", "moss")}

def enemy(name, x, y, theme, look=0, speed=1.2, left=True, heart=1, eyes=True):
    skin = LOOKS[theme][look]
    o = {"name": name, "prefab": "enemy", "position": [x, y + 0.42],
         "components": [{"type": "EnemyMove", "speed": speed, "moveLeft": left}, {"type": "EnemyNormal", "heart": heart}],
         "children": [{"name": "Look", "components": [{"type": "SkeletonAnimation", "initialSkinName": skin}]}]}
    if not eyes:
        o["components"].append({"type": "EnemyFinePlayer", "lstRaycaster2D": []})
    return o

def bomb(name, x, y, theme, speed=0.8):
    return {"name": name, "prefab": "enemy_boom", "position": [x, y + 0.45],
            "components": [{"type": "EnemyMove", "speed": speed}],
            "children": [{"name": "Look", "components": [{"type": "SkeletonAnimation", "initialSkinName": LOOKS[theme][2]}]}]}

def prop(name, art, x, y, order=-25, size=2.0):
    return {"name": name, "position": [x, y - 0.05], "components": [{"type": "SpriteRenderer", "sprite": art, "size": [size, 0], "pivot": [0.5, 0], "sortingOrder": order}]}

def sign(name, art, x, y):
    return {"name": name, "position": [x, y - 0.1], "components": [{"type": "SpriteRenderer", "sprite": f"levels/{art}", "pivot": [0.5, 0.0], "sortingOrder": -18}]}

def coins(prefix, x0, y, n, dx=1.0, arc=0.0):
    out = []
    for i in range(n):
        t = i / max(1, n - 1)
        out.append({"name": f"{prefix}{i + 1}", "prefab": "coin", "position": [round(x0 + i * dx, 2), round(y + arc * 4 * t * (1 - t), 2)]})
    return out

def level(theme, index, comment, islands, things, gate_x, gate_y, right):
    global_index = {"GrassField": 0, "Deep_Forest": 30}[theme] + index
    children = [{"name": "Backdrop", "prefab": f"backdrops/{theme}"}]
    children += islands
    children.append({"name": "Ball", "prefab": "ball", "position": [0.0, 0.5]})
    children += things
    children.append({"name": "Gate", "prefab": "gate", "position": [gate_x, gate_y]})
    children.append({"name": "FallZone", "prefab": "fallzone", "position": [right / 2, -9.0],
                     "components": [{"type": "BoxCollider2D", "size": [right + 80, 6]}]})
    return {"comment": comment, "name": f"Level_{global_index:02d}",
            "components": [{"type": "Map", "theme": theme, "levelMap": index, "ball": "Ball", "gate": "Gate", "rightBoundary": right}],
            "children": children}

def wall_start(theme):
    # A cliff behind the start, so the ball cannot roll off to the left.
    return [[-14.0, 14.0], [-6.0, 14.0], [-5.98, 0.0]]

def gf20():
    t = "GrassField"
    top = wall_start(t) + [[24.0, 0.0], [24.02, 1.0], [40.0, 1.0], [40.02, 0.0], [52.0, 0.0]]
    top2 = [[56.0, 0.0], [84.0, 0.0], [84.02, 1.5], [96.0, 1.5], [96.02, 0.0], [120.0, 0.0], [120.02, 12.0], [128.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              enemy("Walker1", 14.0, 0.0, t, look=0, speed=0.9, eyes=False),
              prop("Tree1", "themes/GrassField/prop_a", -3.0, 0.0, size=2.6),
              prop("Flowers1", "themes/GrassField/prop_b", 9.0, 0.0, order=-22, size=1.4),
              sign("SignJump", "sign_jump", 20.0, 0.0),
              enemy("Walker2", 33.0, 1.0, t, look=1, speed=1.0, eyes=False),
              *coins("CoinA", 30.0, 3.2, 5, 1.2, arc=0.8),
              {"name": "Check1", "prefab": "checkpoint", "position": [46.0, 0.0]},
              sign("SignGap", "sign_gap", 49.0, 0.0),
              enemy("Walker3", 66.0, 0.0, t, look=0, speed=1.1, eyes=False),
              enemy("Walker4", 74.0, 0.0, t, look=1, speed=1.1, left=False, eyes=False),
              prop("Tree2", "themes/GrassField/prop_a", 80.0, 0.0, size=2.8),
              *coins("CoinB", 86.0, 3.8, 6, 1.5, arc=0.6),
              enemy("Walker5", 106.0, 0.0, t, look=0, speed=1.3, eyes=False),
              prop("Flowers2", "themes/GrassField/prop_b", 101.0, 0.0, order=-22, size=1.4),
              sign("SignExit", "sign_exit", 110.0, 0.0)]
    return level(t, 20, "Level 21: enemies. A walker hurts the ball that rolls into it; a jump onto its head stomps it flat. One walker, then one on a step, then a pair, then the gate.",
                 [island("Ground1", top, t), island("Ground2", top2, t)], things, 116.0, 0.0, 128.0)

def gf21():
    t = "GrassField"
    top = wall_start(t) + [[30.0, 0.0], [30.02, 1.0], [44.0, 1.0], [44.02, 0.0], [60.0, 0.0]]
    top2 = [[64.0, 0.0], [112.0, 0.0], [112.02, 1.0], [124.0, 1.0], [124.02, 12.0], [132.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Tree1", "themes/GrassField/prop_a", -3.0, 0.0, size=2.6),
              enemy("Chaser1", 16.0, 0.0, t, look=1, speed=1.4),
              *coins("CoinA", 20.0, 2.6, 4, 1.2, arc=0.5),
              bomb("Bomb1", 38.0, 1.0, t),
              {"name": "Check1", "prefab": "checkpoint", "position": [52.0, 0.0]},
              {"name": "Shield", "prefab": "skill_undie", "position": [57.0, 1.4]},
              sign("SignGap", "sign_gap", 59.0, 0.0),
              enemy("Walker2", 74.0, 0.0, t, look=0, speed=1.0, eyes=False),
              enemy("Chaser3", 82.0, 0.0, t, look=1, speed=1.3),
              bomb("Bomb2", 90.0, 0.0, t, speed=0.6),
              enemy("Walker4", 98.0, 0.0, t, look=0, speed=1.0, left=False, eyes=False),
              prop("Flowers1", "themes/GrassField/prop_b", 104.0, 0.0, order=-22, size=1.4),
              *coins("CoinB", 100.0, 3.6, 6, 1.2, arc=0.8),
              sign("SignExit", "sign_exit", 114.0, 1.0)]
    return level(t, 21, "Level 22: chasers, a bomb and the undying shield. A walker that sees the ball runs after it; a bomb hurts on touch and bursts after its fuse. The shield bubble offers to make the ball undying for a video: enemies it touches then pop.",
                 [island("Ground1", top, t), island("Ground2", top2, t)], things, 120.0, 1.0, 132.0)

def df00():
    t = "Deep_Forest"
    top = wall_start(t) + [[18.0, 0.0], [18.02, 1.2], [30.0, 1.2], [30.02, 0.0], [44.0, 0.0]]
    top2 = [[48.0, 0.0], [70.0, 0.0], [70.02, 1.0], [84.0, 1.0], [84.02, 0.0], [104.0, 0.0], [104.02, 12.0], [112.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Shroom1", "themes/Deep_Forest/prop_a", -3.0, 0.0, size=1.6),
              {"name": "Magnet", "prefab": "skill_magnet", "position": [6.0, 1.4]},
              *coins("CoinA", 9.0, 3.0, 6, 1.5, arc=1.5),
              enemy("Walker1", 24.0, 1.2, t, look=0, speed=0.9, eyes=False),
              *coins("CoinB", 20.0, 4.8, 6, 1.5, arc=1.0),
              prop("Stone1", "themes/Deep_Forest/prop_b", 36.0, 0.0, order=-22, size=2.0),
              {"name": "Check1", "prefab": "checkpoint", "position": [40.0, 0.0]},
              sign("SignGap", "sign_gap", 43.0, 0.0),
              enemy("Chaser2", 60.0, 0.0, t, look=1, speed=1.3),
              *coins("CoinC", 54.0, 3.4, 8, 1.4, arc=1.0),
              enemy("Walker3", 78.0, 1.0, t, look=0, speed=1.0, eyes=False),
              bomb("Bomb1", 94.0, 0.0, t, speed=0.7),
              prop("Shroom2", "themes/Deep_Forest/prop_a", 88.0, 0.0, size=1.4),
              sign("SignExit", "sign_exit", 98.0, 0.0)]
    return level(t, 0, "Level 31, the first of the deep forest: the magnet. The magnet bubble offers to draw the coins to the ball for a video. Walkers, a chaser and a bomb in the mossy dark.",
                 [island("Ground1", top, t), island("Ground2", top2, t)], things, 100.0, 0.0, 112.0)

def gf22():
    t = "GrassField"
    top = wall_start(t) + [[20.0, 0.0], [20.02, 1.0], [34.0, 1.0], [34.02, 2.0], [46.0, 2.0], [46.02, 0.0], [58.0, 0.0]]
    top2 = [[62.0, 0.0], [78.0, 0.0], [78.02, 1.2], [90.0, 1.2], [90.02, 0.0], [116.0, 0.0], [116.02, 12.0], [124.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Tree1", "themes/GrassField/prop_a", -3.0, 0.0, size=2.6),
              {"name": "Magnet", "prefab": "skill_magnet", "position": [7.0, 1.4]},
              *coins("CoinA", 10.0, 3.0, 8, 1.2, arc=1.2),
              bomb("Bomb1", 28.0, 1.0, t, speed=0.6),
              enemy("Walker1", 40.0, 2.0, t, look=1, speed=1.0, eyes=False),
              *coins("CoinB", 36.0, 5.0, 6, 1.2, arc=0.6),
              {"name": "Check1", "prefab": "checkpoint", "position": [54.0, 0.0]},
              sign("SignGap", "sign_gap", 57.0, 0.0),
              enemy("Chaser2", 72.0, 0.0, t, look=0, speed=1.3),
              bomb("Bomb2", 84.0, 1.2, t, speed=0.5),
              *coins("CoinC", 92.0, 3.0, 8, 1.2, arc=1.0),
              enemy("Walker3", 104.0, 0.0, t, look=1, speed=1.2, eyes=False),
              prop("Flowers1", "themes/GrassField/prop_b", 96.0, 0.0, order=-22, size=1.4),
              sign("SignExit", "sign_exit", 108.0, 0.0)]
    return level(t, 22, "Level 23: the coin magnet. The magnet bubble offers to draw the coins near the ball to it for a video; then bombs on steps, a chaser and the gate.",
                 [island("Ground1", top, t), island("Ground2", top2, t)], things, 112.0, 0.0, 124.0)

def df01():
    t = "Deep_Forest"
    top = wall_start(t) + [[16.0, 0.0], [16.02, 1.0], [26.0, 1.0], [26.02, 2.0], [36.0, 2.0], [36.02, 0.0], [46.0, 0.0]]
    top2 = [[50.0, 0.0], [62.0, 0.0], [62.02, 1.5], [74.0, 1.5], [74.02, 0.0], [110.0, 0.0], [110.02, 12.0], [118.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Stone1", "themes/Deep_Forest/prop_b", -3.0, 0.0, order=-22, size=2.0),
              enemy("Chaser1", 12.0, 0.0, t, look=1, speed=1.3),
              enemy("Walker2", 22.0, 1.0, t, look=0, speed=0.9, eyes=False),
              *coins("CoinA", 24.0, 4.2, 6, 1.2, arc=0.8),
              enemy("Walker3", 31.0, 2.0, t, look=1, speed=0.9, left=False, eyes=False),
              {"name": "Check1", "prefab": "checkpoint", "position": [42.0, 0.0]},
              sign("SignGap", "sign_gap", 45.0, 0.0),
              bomb("Bomb1", 58.0, 0.0, t, speed=0.6),
              enemy("Walker4", 68.0, 1.5, t, look=0, speed=1.0, eyes=False),
              *coins("CoinB", 76.0, 3.0, 8, 1.3, arc=1.0),
              enemy("Chaser5", 88.0, 0.0, t, look=1, speed=1.4),
              enemy("Walker6", 98.0, 0.0, t, look=0, speed=1.1, eyes=False),
              prop("Shroom1", "themes/Deep_Forest/prop_a", 92.0, 0.0, size=1.5),
              sign("SignExit", "sign_exit", 102.0, 0.0)]
    return level(t, 1, "Level 32: forest stairs. Walkers pace the steps and chasers run down the ball; a bomb guards the far side of the gap.",
                 [island("Ground1", top, t), island("Ground2", top2, t)], things, 106.0, 0.0, 118.0)

def spear(name, x, hold_y, comment, plate=None, plate_x=0.0, plate_y=0.0):
    """A spear hanging over a slot in the ground, and the plate that drops it: it falls into
    the slot and out of the way, so it never blocks the path; what it hurts is a ball under it
    as it falls."""
    w = 0.25
    shade = {"name": name + "Slot", "comment": "The dark of the slot the spear drops into.", "components": [
        {"type": "TerrainFill", "points": [[x - w, 0.0], [x + w, 0.0], [x + w, -60.0], [x - w, -60.0]], "fillSprite": "",
         "tileSize": [0, 0], "edgeSprite": "", "fillColor": "#4a3020", "outlineWidth": 0, "sortingOrder": -2}]}
    out = [shade, {"name": name, "prefab": "spear_hanging", "position": [x, hold_y], "comment": comment}]
    if plate:
        out.append({"name": plate, "prefab": "plate", "position": [plate_x, plate_y], "comment": f"Drops {name}.",
                    "components": [{"type": "SwitchCS", "lstObj": [f"{name}/Spear"]}]})
    return out

def gf23():
    t = "GrassField"
    hold = 6.6  # where the spears' ropes hold them: a jump under one still clears its point
    w = 0.25  # half the width of a spear's slot: the spear drops through, a ball rolls over it
    top = wall_start(t) + [[18.0 - w, 0.0]]
    top2 = [[18.0 + w, 0.0], [40.0, 0.0]]
    top3 = [[44.0, 0.0], [56.0, 0.0], [56.02, 1.5], [62.0, 1.5]]
    top4 = [[76.0, 0.0], [103.0 - w, 0.0]]
    top5 = [[103.0 + w, 0.0], [117.5 - w, 0.0]]
    top6 = [[117.5 + w, 0.0], [119.0 - w, 0.0]]
    top7 = [[119.0 + w, 0.0], [146.0, 0.0], [146.02, 12.0], [154.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Tree1", "themes/GrassField/prop_a", -3.0, 0.0, size=2.6),
              enemy("Walker1", 10.0, 0.0, t, look=0, speed=0.8, eyes=False),
              *coins("CoinA", 7.0, 3.4, 5, 1.2, arc=0.8),
              *spear("Spear1", 18.0, hold, "The first spear: its plate lies past it, so it drops behind the ball, into its slot.",
                    "PlateS1", 22.0),
              {"name": "PlateA", "prefab": "plate", "position": [27.0, 0.0], "comment": "Opens DoorA for good.",
               "components": [{"type": "SwitchCS", "lstObj": ["DoorA"]}]},
              {"name": "DoorA", "prefab": "door", "position": [33.0, 0.0], "components": [{"type": "MovePointSwitch", "MoveBack": False}]},
              enemy("Chaser1", 37.0, 0.0, t, look=1, speed=1.2),
              sign("SignGap", "sign_gap", 38.5, 0.0),
              {"name": "Check1", "prefab": "checkpoint", "position": [47.0, 0.0]},
              bomb("Bomb1", 52.0, 0.0, t, speed=0.5),
              *coins("CoinB", 49.0, 3.2, 5, 1.2, arc=0.6),
              sign("SignDanger", "sign_danger", 60.5, 1.5),
              {"name": "Plank1", "prefab": "plank_drop", "position": [64.5, 1.3]},
              {"name": "Plank2", "prefab": "plank_drop", "position": [69.0, 1.3]},
              {"name": "Plank3", "prefab": "plank_drop", "position": [73.5, 1.3]},
              *coins("CoinC", 64.5, 3.2, 3, 4.5),
              {"name": "Check2", "prefab": "checkpoint", "position": [79.0, 0.0]},
              sign("SignBounce", "sign_bounce", 82.0, 0.0),
              {"name": "Mushroom1", "prefab": "mushroom", "position": [86.0, 0.0]},
              ledge("Ledge1", 78.0, 84.5, 3.6, "Up from the mushroom, steering back to the left: the cage and coins; a jump from here lands on the cage."),
              {"name": "BoxHelp", "prefab": "boxhelp", "position": [80.0, 3.6], "components": [{"type": "BoxHelp", "idBall": "Ball_17"}]},
              *coins("CoinL", 82.0, 4.15, 3, 1.0),
              enemy("Walker2", 93.0, 0.0, t, look=1, speed=0.0, eyes=False),
              {"name": "Heart1", "prefab": "heart", "position": [97.0, 1.2]},
              *spear("Spear2", 103.0, hold, "Its plate lies just before it: keep rolling and it drops behind the ball.",
                    "PlateS2", 100.5),
              enemy("Walker3", 109.0, 0.0, t, look=0, speed=0.0, eyes=False),
              {"name": "Saw1", "prefab": "saw", "position": [113.0, 0.6], "comment": "Up and down: under it high, over it low.",
               "components": [{"type": "Sawblade", "time": 1.3}]},
              *spear("Spear3", 117.5, hold, "Two spears on one plate: roll on under both.", "PlateS3", 115.5),
              *spear("Spear4", 119.0, hold, "Drops with Spear3."),
              enemy("Chaser4", 128.0, 0.0, t, look=1, speed=1.3),
              thing("Spikes1", "spikes", 134.0, 0.0),
              bomb("Bomb2", 139.0, 0.0, t, speed=0.6),
              *coins("CoinD", 126.0, 3.6, 6, 1.2, arc=0.8),
              prop("Flowers1", "themes/GrassField/prop_b", 90.0, 0.0, order=-22, size=1.4),
              sign("SignExit", "sign_exit", 141.5, 0.0)]
    # The fourth spear drops with the third.
    for o in things:
        if o["name"] == "PlateS3":
            o["components"][0]["lstObj"].append("Spear4/Spear")
    return level(t, 23, "Level 24: everything so far together, and spears that drop. A plate drops the spear hanging over "
                 "the way; the first falls behind the ball, the next ones fall as it rolls under them. Between them a "
                 "walker, a door opened by a plate, a chaser, a bomb, falling planks, a mushroom up to a hidden cage, "
                 "a saw, spikes and a heart before the last stretch.",
                 [island("Ground1", top, t), island("Ground2", top2, t), island("Ground3", top3, t), island("Ground4", top4, t),
                  island("Ground5", top5, t), island("Ground6", top6, t), island("Ground7", top7, t)],
                 things, 144.0, 0.0, 154.0)

def thing(name, prefab, x, y, **extra):
    o = {"name": name, "prefab": prefab, "position": [x, y]}
    o.update(extra)
    return o

def ledge(name, x0, x1, y, comment, theme="GrassField"):
    """A floating ledge in the theme's ground, its top at y."""
    outline = [[x0, y], [x1, y], [x1 - 0.15, y - 0.54], [x1 - 0.5, y - 0.9], [x0 + 0.5, y - 0.9], [x0 + 0.15, y - 0.54]]
    return {"name": name, "tag": "Ground", "comment": comment, "components": [
        {"type": "TerrainFill", "points": outline, "fillSprite": f"themes/{theme}/ground", "edgeSprite": f"themes/{theme}/edge",
         "outlineWidth": 0.06},
        {"type": "EdgeCollider2D", "points": outline + [outline[0]]}]}

def df02():
    t = "Deep_Forest"
    top = wall_start(t) + [[20.0, 0.0], [20.02, 1.2], [34.0, 1.2], [34.02, 0.0], [44.0, 0.0]]
    top2 = [[48.0, 0.0], [66.0, 0.0], [66.02, 1.5], [78.0, 1.5], [78.02, 0.0], [114.0, 0.0], [114.02, 12.0], [122.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Shroom1", "themes/Deep_Forest/prop_a", -3.0, 0.0, size=1.6),
              {"name": "Shield", "prefab": "skill_undie", "position": [7.0, 1.4]},
              enemy("Walker1", 15.0, 0.0, t, look=0, speed=1.0, eyes=False),
              enemy("Chaser2", 26.0, 1.2, t, look=1, speed=1.3),
              bomb("Bomb1", 31.0, 1.2, t, speed=0.5),
              *coins("CoinA", 22.0, 4.0, 6, 1.3, arc=0.8),
              {"name": "Check1", "prefab": "checkpoint", "position": [40.0, 0.0]},
              sign("SignGap", "sign_gap", 43.0, 0.0),
              enemy("Walker3", 58.0, 0.0, t, look=0, speed=1.0, eyes=False),
              enemy("Walker4", 72.0, 1.5, t, look=1, speed=0.9, eyes=False),
              *coins("CoinB", 68.0, 5.0, 6, 1.2, arc=0.6),
              enemy("Chaser5", 92.0, 0.0, t, look=1, speed=1.4),
              bomb("Bomb2", 100.0, 0.0, t, speed=0.6),
              prop("Stone1", "themes/Deep_Forest/prop_b", 86.0, 0.0, order=-22, size=2.0),
              sign("SignExit", "sign_exit", 106.0, 0.0)]
    return level(t, 2, "Level 33: the undying shield in the forest. Take the shield for a video and roll through the crowd; without it, stomp and dodge.",
                 [island("Ground1", top, t), island("Ground2", top2, t)], things, 110.0, 0.0, 122.0)

if __name__ == "__main__":
    import os, sys
    # --no-pickups=... leaves the skill bubbles out: the replay search cannot answer their offer,
    # so it searches without them and the offer's click is added to the replay afterwards.
    # --no-pickups=G,G... does so for the levels of those global indices only.
    bare = {int(g) for a in sys.argv if a.startswith("--no-pickups=") for g in a.split("=", 1)[1].split(",")}
    if bare:
        _level = level
        def level(theme, index, comment, islands, things, gate_x, gate_y, right):
            if {"GrassField": 0, "Deep_Forest": 30}[theme] + index in bare:
                things = [t for t in things if not str(t.get("prefab", "")).startswith("skill_")]
            return _level(theme, index, comment, islands, things, gate_x, gate_y, right)
        globals()["level"] = level
    os.makedirs("content/levels/Deep_Forest", exist_ok=True)
    for path, data in (("GrassField/20", gf20()), ("GrassField/21", gf21()), ("Deep_Forest/00", df00()), ("GrassField/22", gf22()), ("Deep_Forest/01", df01()), ("GrassField/23", gf23()), ("Deep_Forest/02", df02())):
        with open(f"content/levels/{path}.json", "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")

#!/usr/bin/env python3
"""Writes the levels that bring in enemies and the ball's skills (grass field 20-23) and the
first deep-forest levels: 00 the hanging spear, 01 forest stairs, 02 the watermill. Each level
is a list of ground islands (the top outline, left to right) and the things placed on them.
Run from the repo root; then re-search the replays."""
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

# ---- deep forest: hanging spears -----------------------------------------------------------
GROOVE = 0.6  # a slit under each hanging spear, wide enough for the spear and deep enough to swallow it


def groove(x, y=0.0, depth=2.7):
    """The ground's outline across the slit a spear hanging over x drops into: the spear ends
    below the grass, so a fallen spear never stands in the way (a ball revived behind it rolls on)."""
    h = GROOVE / 2
    return [[round(x - h, 3), y], [round(x - h + 0.01, 3), y - depth], [round(x + h - 0.01, 3), y - depth], [round(x + h, 3), y]]


def hanging_spear(name, x, y, hold=5.0, comment=None):
    """A spear on its rope over x, its point `hold` - 2.4 above the ground at y, and the dark
    slit under it that the groove outline leaves open."""
    o = {"name": name, "prefab": "spear_hanging", "position": [x, round(y + hold, 3)]}
    if comment:
        o["comment"] = comment
    h = GROOVE / 2 + 0.01
    slit = {"name": name + "Slit", "comment": "The inside of the slit, so it reads as a hole and not as sky.",
            "components": [{"type": "TerrainFill", "points": [[x - h, y], [x + h, y], [x + h, y - 2.72], [x - h, y - 2.72]],
                            "fillSprite": "", "tileSize": [0, 0], "edgeSprite": "", "fillColor": "#1c1510", "outlineWidth": 0,
                            "sortingOrder": -2}]}
    return [o, slit]


def spear_plate(name, x, y, spears, delay=0.0, comment=None):
    """A plate that cuts the ropes of `spears` (their names), `delay` s apart, when rolled over."""
    o = {"name": name, "prefab": "plate", "position": [x, y],
         "components": [{"type": "SwitchCS", "lstObj": [f"{s}/Spear" for s in spears], "timeDelay": delay}]}
    if comment:
        o["comment"] = comment
    return o


def forest_ledge(name, x0, x1, y, comment=""):
    """A small floating slab of forest ground with its own outline."""
    outline = [[x0, y], [x1, y], [x1 - 0.15, y - 0.54], [x1 - 0.5, y - 0.9], [x0 + 0.5, y - 0.9], [x0 + 0.15, y - 0.54]]
    outline = [[round(a, 3), round(b, 3)] for a, b in outline]
    o = {"name": name, "tag": "Ground", "components": [
        {"type": "TerrainFill", "points": outline, "fillSprite": "themes/Deep_Forest/ground", "edgeSprite": "themes/Deep_Forest/edge",
         "outlineWidth": 0.06},
        {"type": "EdgeCollider2D", "points": outline + [outline[0]]}]}
    if comment:
        o["comment"] = comment
    return o


def df00():
    t = "Deep_Forest"
    top = (wall_start(t) + groove(12.0) + [[22.0, 0.0], [22.02, 1.0]] + groove(32.0, 1.0) + groove(40.0, 1.0)
           + [[46.0, 1.0], [46.02, 0.0], [56.0, 0.0]])
    top2 = ([[60.0, 0.0]] + groove(70.0) + groove(72.5) + groove(75.0) + groove(77.5) + [[86.0, 0.0]]
            + groove(97.0) + groove(101.0) + [[108.0, 0.0], [108.02, 1.2], [116.0, 1.2], [116.02, 0.0],
            [136.0, 0.0], [136.02, 12.0], [144.0, 12.0]])
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Shroom1", "themes/Deep_Forest/prop_a", -3.0, 0.0, size=1.6),
              *coins("CoinA", 4.0, 0.55, 3, 1.2),
              *hanging_spear("Spear1", 12.0, 0.0, comment="The ball rolls under it while it hangs ..."),
              spear_plate("Plate1", 15.5, 0.0, ["Spear1"], comment="... and this plate drops it behind the ball, where it cannot reach it."),
              prop("Stone1", "themes/Deep_Forest/prop_b", 19.0, 0.0, order=-22, size=2.0),
              {"name": "Check1", "prefab": "checkpoint", "position": [25.0, 1.0]},
              spear_plate("Plate2", 30.0, 1.0, ["Spear2"], comment="Just before its spear: keep rolling and the ball is under and past it before it falls."),
              *hanging_spear("Spear2", 32.0, 1.0),
              spear_plate("Plate3", 38.0, 1.0, ["Spear3"]),
              *hanging_spear("Spear3", 40.0, 1.0),
              forest_ledge("Ledge1", 46.6, 52.0, 3.8, "A jump up from the end of the step: the magnet and a row of coins off the path."),
              {"name": "Magnet", "prefab": "skill_magnet", "position": [47.8, 5.0]},
              *coins("CoinLedge", 49.0, 4.35, 3, 1.1),
              sign("SignGap", "sign_gap", 54.0, 0.0),
              *coins("CoinGap", 56.5, 2.6, 3, 1.5, arc=1.0),
              {"name": "Check2", "prefab": "checkpoint", "position": [62.0, 0.0]},
              {"name": "Heart1", "prefab": "heart", "position": [64.5, 1.2]},
              spear_plate("Plate4", 68.5, 0.0, ["Spear4", "Spear5", "Spear6", "Spear7"], delay=0.45,
                          comment="Four spears fall one after the other behind a ball that keeps rolling."),
              *[o for k, x in enumerate([70.0, 72.5, 75.0, 77.5]) for o in hanging_spear(f"Spear{4 + k}", x, 0.0)],
              {"name": "Crate1", "position": [83.0, 0.5], "comment": "Nailed down: the ball hops it, the walker beyond turns at it.",
               "components": [{"type": "BoxCollider2D", "size": [1.0, 1.0]},
                              {"type": "SpriteRenderer", "sprite": "mechanisms/crate", "size": [1.0, 1.0], "sortingOrder": -5}]},
              enemy("Walker1", 89.0, 0.0, t, look=0, speed=0.9, eyes=False),
              spear_plate("Plate5", 95.0, 0.0, ["Spear8"]),
              *hanging_spear("Spear8", 97.0, 0.0),
              spear_plate("Plate6", 99.0, 0.0, ["Spear9"]),
              *hanging_spear("Spear9", 101.0, 0.0),
              enemy("Walker2", 112.0, 1.2, t, look=1, speed=0.9, eyes=False),
              *coins("CoinStep", 109.0, 3.6, 6, 1.2, arc=0.8),
              enemy("Chaser1", 124.0, 0.0, t, look=1, speed=1.3),
              bomb("Bomb1", 129.0, 0.0, t, speed=0.6),
              prop("Shroom2", "themes/Deep_Forest/prop_a", 120.0, 0.0, size=1.4),
              sign("SignExit", "sign_exit", 128.0, 0.0)]
    return level(t, 0, "Level 31, the first of the deep forest: hanging spears. A plate cuts a spear's rope: the first drops behind the ball, then spears hang right over the path, so keep rolling and be past them before they fall; four in a row, then spears among walkers, a chaser and a bomb.",
                 [island("Ground1", top, t), island("Ground2", top2, t)], things, 132.0, 0.0, 144.0)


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

def trapdoors(prefix, x0, x1, y=0.0):
    """A bridge of cracked planks over the pit from x0 to x1, flush with the ground at y: each
    gives way half a second after the ball first touches it, for good. They are 1.8 wide, 0.2
    apart, so a falling plank never wedges between its neighbours or the pit's sides."""
    n = int(round((x1 - x0) / 2.0))
    return [{"name": f"{prefix}{i + 1}", "prefab": "dropplank", "position": [round(x0 + 1.0 + 2.0 * i, 2), round(y - 0.2, 2)],
             "components": [{"type": "BoxCollider2D", "size": [1.8, 0.38]}, {"type": "SpriteRenderer", "size": [1.8, 0.4]}]}
            for i in range(n)]

def gf23():
    t = "GrassField"
    # Every pit under the trapdoor planks is shallow enough to climb out of: a plank that has
    # fallen for good never strands the ball.
    top = wall_start(t) + [[16.0, 0.0], [16.02, -1.2], [20.0, -1.2], [20.02, 0.0], [44.0, 0.0]]
    top3 = [[47.5, 0.0], [56.0, 0.0], [56.02, 1.5], [62.0, 1.5]]
    top4 = [[76.0, 0.0], [102.0, 0.0], [102.02, -2.0], [110.0, -2.0], [110.02, 0.0], [116.0, 0.0], [116.02, -2.0],
            [122.0, -2.0], [122.02, 0.0], [146.0, 0.0], [146.02, 12.0], [154.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Tree1", "themes/GrassField/prop_a", -3.0, 0.0, size=2.6),
              enemy("Walker1", 10.0, 0.0, t, look=0, speed=0.8, eyes=False),
              *coins("CoinA", 7.0, 3.4, 5, 1.2, arc=0.8),
              *trapdoors("TrapA", 16.0, 20.0),
              {"name": "PlateA", "prefab": "plate", "position": [27.0, 0.0], "comment": "Opens DoorA for good.",
               "components": [{"type": "SwitchCS", "lstObj": ["DoorA"]}]},
              {"name": "DoorA", "prefab": "door", "position": [33.0, 0.0], "components": [{"type": "MovePointSwitch", "MoveBack": False}]},
              enemy("Chaser1", 37.0, 0.0, t, look=1, speed=1.2),
              sign("SignGap", "sign_gap", 42.5, 0.0),
              {"name": "Check1", "prefab": "checkpoint", "position": [49.5, 0.0]},
              bomb("Bomb1", 54.0, 0.0, t, speed=0.5),
              *coins("CoinB", 51.0, 3.2, 4, 1.2, arc=0.6),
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
              *trapdoors("TrapB", 102.0, 110.0),
              enemy("Guard3", 106.0, -2.0, t, look=0, speed=0.0, eyes=False),
              {"name": "Saw1", "prefab": "saw", "position": [113.0, 0.6], "comment": "Up and down: under it high, over it low.",
               "components": [{"type": "Sawblade", "time": 1.3}]},
              *trapdoors("TrapC", 116.0, 122.0),
              bomb("Bomb3", 119.0, -2.0, t, speed=0.0),
              enemy("Chaser4", 128.0, 0.0, t, look=1, speed=1.3),
              thing("Spikes1", "spikes", 134.0, 0.0),
              bomb("Bomb2", 139.0, 0.0, t, speed=0.6),
              *coins("CoinD", 126.0, 3.6, 6, 1.2, arc=0.8),
              *coins("CoinE", 103.0, -1.45, 4, 2.0),
              prop("Flowers1", "themes/GrassField/prop_b", 90.0, 0.0, order=-22, size=1.4),
              sign("SignExit", "sign_exit", 141.5, 0.0)]
    return level(t, 23, "Level 24: everything so far together, and trapdoor planks. A cracked plank gives way half a second "
                 "after the ball first touches it, for good: roll on over a bridge of them, or drop into the pit below, "
                 "first an empty dip, then one with a guard and one with a bomb. Between them a walker, a door opened by "
                 "a plate, a chaser, a bomb, falling planks, a mushroom up to a hidden cage, a saw, spikes and a heart "
                 "before the last stretch.",
                 [island("Ground1", top, t), island("Ground3", top3, t), island("Ground4", top4, t)],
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

# ---- deep forest: watermills ---------------------------------------------------------------
MILL_CASING = 2.6  # the ground round a wheel's lower half, just outside its paddles' reach (2.5)


def mill_casing(x, y, steps=12):
    """The ground's outline round the lower half of a wheel whose axle is at (x, y): from the
    lip at its left (level with the axle) down under it and up to its right."""
    import math
    pts = []
    for i in range(steps + 1):
        a = math.pi + math.pi * i / steps
        pts.append([round(x + MILL_CASING * math.cos(a), 3), round(y + MILL_CASING * math.sin(a), 3)])
    return pts


def watermill(name, x, y, auto=True, comment=None, **wheel):
    o = {"name": name, "prefab": "watermill", "position": [x, y],
         "components": [{"type": "Watermill", "autoMove": auto, **wheel}]}
    if comment:
        o["comment"] = comment
    return o


def stairs_down(x, y, n, tread, rise, last=None):
    """The outline of n steps down from the edge at (x, y), each `tread` wide and `rise` lower;
    the last one at `last` if given."""
    pts = []
    for k in range(n):
        h = last if last is not None and k == n - 1 else y - rise * (k + 1)
        pts += [[round(x + tread * k + 0.02, 2), round(h, 2)], [round(x + tread * (k + 1), 2), round(h, 2)]]
    return pts


def df02():
    t = "Deep_Forest"
    # Three wheels: the first lifts from the start's ground (0) to a bank at 3, the second from
    # there to 6, the third stands in a mill pond (its casing full of water) and lifts to 3 again.
    # Stairs lead down to the pond: a slope would send the ball flying over it.
    # Each stretch is its own island, so the casings' curves never make a fill hard to cut.
    grounds = [
        wall_start(t) + [[15.4, 0.0]] + mill_casing(18.0, 0.0)[1:-1] + [[20.6, 0.0]],
        [[20.62, 3.0], [32.0, 3.0]] + mill_casing(34.6, 3.0)[1:-1] + [[37.2, 3.0]],
        [[37.22, 6.0], [46.0, 6.0]] + stairs_down(46.0, 6.0, 5, 3.0, 1.2, last=0.2) + [[72.0, 0.2]],
        [[72.02, -2.2], [87.6, -2.2]],
        [[87.62, 0.0]] + mill_casing(90.6, 0.0)[1:-1] + [[93.2, 0.0]],
        [[93.22, 3.0], [104.0, 3.0], [112.0, 0.0], [146.0, 0.0], [146.02, 12.0], [154.0, 12.0]],
    ]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Shroom1", "themes/Deep_Forest/prop_a", -3.0, 0.0, size=1.6),
              *coins("CoinA", 5.0, 0.55, 4, 1.2),
              watermill("Mill1", 18.0, 0.0, comment="Turns by itself in a dry casing: roll in, ride up, hop off onto the bank at the top. A ball that misses goes round again."),
              *coins("CoinMill1", 16.8, 5.4, 3, 1.2, arc=0.4),
              {"name": "Check1", "prefab": "checkpoint", "position": [24.0, 3.0]},
              prop("Stone1", "themes/Deep_Forest/prop_b", 28.0, 3.0, order=-22, size=2.0),
              watermill("Mill2", 34.6, 3.0, speed=-50, audioSource="", comment="A little quicker, and a guard stands on the bank at its top: hop off onto its head or over it. "
                        "Silent, like the third: the first wheel's creak, heard all through the level, stands for the mill, and three loops would only pile up."),
              enemy("Guard1", 41.0, 6.0, t, look=0, speed=0.0, eyes=False),
              *coins("CoinMill2", 33.4, 8.6, 3, 1.2, arc=0.4),
              {"name": "Check2", "prefab": "checkpoint", "position": [45.0, 6.0]},
              *coins("CoinStairs", 50.5, 5.6, 4, 3.0, arc=0.0),
              {"name": "Heart1", "prefab": "heart", "position": [66.0, 1.4]},
              sign("SignGap", "sign_gap", 69.0, 0.2),
              *water_pond("Pond", 72.0, 87.6, -0.5, -2.2, "Too wide to jump: hop the floating crates to the third wheel."),
              *[{"name": f"Crate{k + 1}", "prefab": "crate_float", "position": [x, -0.5]} for k, x in enumerate([75.5, 80.0, 84.5])],
              *coins("CoinPond", 77.75, 2.0, 2, 4.5),
              *water_pond("MillRace", 87.6, 93.2, -0.5, -2.6, None, bottom=False),
              watermill("Mill3", 90.6, 0.0, speed=-45, audioSource="", comment="Its foot in the water: a ball that drops into its casing sinks onto the paddles and is carried up."),
              {"name": "Check3", "prefab": "checkpoint", "position": [96.0, 3.0]},
              enemy("Walker2", 99.0, 3.0, t, look=1, speed=0.9, left=False, eyes=False),
              *coins("CoinBank", 98.0, 5.2, 4, 1.2, arc=0.5),
              enemy("Chaser1", 120.0, 0.0, t, look=1, speed=1.3),
              prop("Stone2", "themes/Deep_Forest/prop_b", 126.0, 0.0, order=-22, size=2.0),
              enemy("Walker3", 131.0, 0.0, t, look=0, speed=1.0, left=False, eyes=False),
              prop("Shroom2", "themes/Deep_Forest/prop_a", 115.0, 0.0, size=1.4),
              sign("SignExit", "sign_exit", 138.0, 0.0)]
    return level(t, 2, "Level 33: watermills. A wheel turning in its casing scoops the ball up and carries it over the top: ride it and hop off onto the bank. Then a quicker wheel with a guard at its top, and one in a mill pond reached over floating crates, then a chaser and a walker before the gate.",
                 [island(f"Ground{k + 1}", g, t) for k, g in enumerate(grounds)], things, 142.0, 0.0, 154.0)


def water_pond(name, x0, x1, surface, floor, comment, bottom=True):
    """Water between x0 and x1 over a floor at `floor`, its top at `surface`; with `bottom`, a
    strip of fall-out zone on the floor for a ball that sinks."""
    mid, width, depth = (x0 + x1) / 2, x1 - x0, surface - floor + 0.2
    o = {"name": name, "prefab": "water", "position": [mid, round(surface - depth / 2, 3)],
         "components": [{"type": "BoxCollider2D", "size": [width, depth]},
                        {"type": "BuoyancyEffector2D", "surfaceLevel": surface}],
         "children": [{"name": "Body", "components": [{"type": "SpriteRenderer", "size": [width, depth]}]},
                      {"name": "Surface", "position": [0, round(depth / 2, 3)], "components": [{"type": "SpriteRenderer", "size": [width, 0.5]}]}]}
    if comment:
        o["comment"] = comment
    out = [o]
    if bottom:
        out.append({"name": name + "Bottom", "prefab": "fallzone", "comment": "The bottom of the pond: a ball that sinks this far is lost.",
                    "position": [mid, floor + 0.3], "components": [{"type": "BoxCollider2D", "size": [width, 0.6]}]})
    return out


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

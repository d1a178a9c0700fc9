#!/usr/bin/env python3
"""Writes deep-forest levels 3 to 8 (global 33-38, shown as levels 34-39): the stretch that
leads up to the fourth boss. Each mixes things the player already knows with one new twist:

  03  sweeping saws: blades that run along the ground, among walkers
  04  the ferry under fire: gliding planks over a chasm while a gun shoots along them
  05  beams in the dark: a box on a plate puts a laser out; walkers on the beam platforms
  06  turning crosses: slow rotating planks over the pits, mushrooms between them
  07  the crusher gallery: crushers over cracked planks, enemies walking under them
  08  the last climb: lifts up a cliff past guns and saws, everything before the boss

    python3 tools/levels/deep_forest_33_38.py          # all six
    python3 tools/levels/deep_forest_33_38.py 3 5      # only those

Run from anywhere; then check each replay still wins (ctest -L replay).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_enemy_levels import island, enemy, bomb, prop, sign, coins, level, wall_start  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
T = "Deep_Forest"
SHROOM = f"themes/{T}/prop_a"
STONE = f"themes/{T}/prop_b"


def saw(name, x, y, end, time, comment=None):
    """A blade on a rail from (x, y) to (x, y) + end, `time` seconds each way."""
    o = {"name": name, "prefab": "saw", "position": [x, y], "components": [{"type": "Sawblade", "time": time}],
         "children": [{"name": "End", "position": list(end)},
                      {"name": "Rail", "components": [{"type": "LineRenderer", "points": [[0, 0], list(end)]}]}]}
    if comment:
        o["comment"] = comment
    return o


def platform(name, x0, x1, y, comment):
    """A small floating ledge of forest ground with its own outline."""
    outline = [[x0, y], [x1, y], [x1 - 0.15, y - 0.54], [x1 - 0.5, y - 0.9], [x0 + 0.5, y - 0.9], [x0 + 0.15, y - 0.54]]
    outline = [[round(a, 3), round(b, 3)] for a, b in outline]
    return {"name": name, "tag": "Ground", "comment": comment, "components": [
        {"type": "TerrainFill", "points": outline, "fillSprite": f"themes/{T}/ground", "edgeSprite": f"themes/{T}/edge",
         "outlineWidth": 0.06},
        {"type": "EdgeCollider2D", "points": outline + [outline[0]]}]}


def thing(name, prefab, x, y, **extra):
    o = {"name": name, "prefab": prefab, "position": [x, y]}
    o.update(extra)
    return o


def cage(name, x, y, ball_id):
    return thing(name, "boxhelp", x, y, components=[{"type": "BoxHelp", "idBall": ball_id}])


# ---- level 34 ---------------------------------------------------------------------------------
def df03():
    # Stones, not toadstools, for scenery here: the bouncy mushroom is on the path.
    top = wall_start(T) + [[30.0, 0.0]]
    top2 = [[34.0, 0.0], [62.0, 0.0], [62.02, 1.5], [70.0, 1.5]]
    top3 = [[74.0, 0.0], [112.0, 0.0], [112.02, 12.0], [120.0, 12.0]]
    things = [
        sign("SignRight", "sign_right", 2.5, 0.0),
        prop("Stone1", STONE, -3.0, 0.0, order=-22, size=2.0),
        enemy("Walker1", 11.0, 0.0, T, look=0, speed=0.9, eyes=False),
        sign("SignDanger1", "sign_danger", 15.0, 0.0),
        saw("Saw1", 19.0, 0.6, [7.0, 0.0], 2.2, "Runs along the ground and back: hop it as it comes."),
        *coins("CoinA", 19.5, 3.4, 5, 1.5, arc=0.8),
        sign("SignGap", "sign_gap", 28.0, 0.0),
        {"name": "Check1", "prefab": "checkpoint", "position": [37.0, 0.0]},
        sign("SignBounce", "sign_bounce", 40.0, 0.0),
        thing("Mushroom1", "mushroom", 44.0, 0.0, comment="Throws the ball up to the ledge of coins and the cage."),
        platform("Ledge1", 47.0, 56.0, 5.0, "The mushroom's ledge: coins and a caged ball; hop the cage or free the ball on its lid."),
        *coins("CoinB", 48.0, 5.55, 4, 1.0),
        cage("BoxHelp", 54.0, 5.0, "Ball_15"),
        enemy("Walker2", 52.0, 0.0, T, look=1, speed=1.0, eyes=False),
        saw("Saw2", 57.0, 0.6, [4.5, 0.0], 1.6, "Sweeps the foot of the step."),
        enemy("Walker3", 67.0, 1.5, T, look=0, speed=0.8, eyes=False),
        saw("Saw3", 72.0, -2.4, [0.0, 4.0], 1.3, "Rises out of the gap and sinks back."),
        {"name": "Heart1", "prefab": "heart", "position": [77.0, 0.8]},
        prop("Stone2", STONE, 80.0, 0.0, order=-22, size=2.0),
        saw("Saw4", 84.0, 0.6, [6.0, 0.0], 1.8, "Two blades sweeping the same stretch out of step."),
        saw("Saw5", 90.0, 0.6, [-6.0, 0.0], 1.8),
        thing("Spikes1", "spikes", 95.0, 0.0),
        *coins("CoinC", 93.0, 3.6, 5, 1.0, arc=0.6),
        enemy("Chaser4", 101.0, 0.0, T, look=1, speed=1.2),
        prop("Stone3", STONE, 110.0, 0.0, order=-22, size=1.6),
        sign("SignExit", "sign_exit", 104.0, 0.0),
    ]
    return level(T, 3, "Level 34: sweeping saws. Blades that run along the ground and back: hop one as it comes, "
                 "or follow it as it goes. Walkers between them, a mushroom up to a ledge of coins and a cage, a "
                 "saw rising out of a gap, a heart, then two blades out of step and a chaser before the gate.",
                 [island("Ground1", top, T), island("Ground2", top2, T), island("Ground3", top3, T)],
                 things, 108.0, 0.0, 120.0)


# ---- level 35 ---------------------------------------------------------------------------------
def ferry(name, x, end_x, y, width, speed, comment):
    """A plank gliding between x and end_x (its middle), carrying the ball."""
    return [{"name": f"{name}End", "comment": "Where the plank turns back.", "position": [end_x, y]},
            {"name": name, "prefab": "plank_move", "position": [x, y], "comment": comment,
             "components": [{"type": "AutoMove", "endPoint": f"{name}End", "speed": speed},
                            {"type": "BoxCollider2D", "size": [width, 0.4]}, {"type": "SpriteRenderer", "size": [width, 0.4]}]}]


def gun(name, x, y, target_dx, wait, left=True, comment=None):
    """A gun on the ground at (x, y); target_dx: how far ahead of the gun its bullets burst."""
    o = {"name": name, "prefab": "gun", "position": [x, y], "components": [{"type": "GunCS", "timeNextTurn": wait}],
         "children": [{"name": "Target", "position": [target_dx, 0.5]}]}
    if left:
        o["scale"] = [-1, 1]
    if comment:
        o["comment"] = comment
    return o


def df04():
    top = wall_start(T) + [[20.0, 0.0]]
    top2 = [[32.0, 0.0], [46.0, 0.0]]
    top3 = [[62.0, 0.0], [74.0, 0.0], [74.02, 1.2], [86.0, 1.2], [86.02, 0.0], [114.0, 0.0], [114.02, 12.0], [122.0, 12.0]]
    things = [
        sign("SignRight", "sign_right", 2.5, 0.0),
        prop("Stone1", STONE, -3.0, 0.0, order=-22, size=2.0),
        bomb("Bomb1", 12.0, 0.0, T, speed=0.6),
        sign("SignGap", "sign_gap", 17.5, 0.0),
        *[thing(f"DropPlank{k + 1}", "plank_drop", 21.5 + 3.0 * k, -0.2) for k in range(4)],
        *coins("CoinA", 22.0, 1.6, 4, 3.0),
        {"name": "Check1", "prefab": "checkpoint", "position": [35.0, 0.0]},
        enemy("Walker1", 41.0, 0.0, T, look=0, speed=0.8, eyes=False),
        {"name": "Heart1", "prefab": "heart", "position": [44.5, 1.0], "comment": "One more life before the ride under fire."},
        *ferry("Ferry", 48.5, 59.5, -0.2, 5.0, 2.0, "Carries the ball over the chasm while the gun on the far side fires along it."),
        *coins("CoinB", 50.0, 3.2, 6, 1.6, arc=1.2),
        gun("Gun1", 66.0, 0.0, 16.0, 2.6, comment="Fires back along the ferry's path: hop its bullets on the way over."),
        enemy("Walker2", 80.0, 1.2, T, look=1, speed=0.9, eyes=False),
        *coins("CoinC", 77.0, 3.4, 6, 1.5, arc=0.6),
        enemy("Chaser3", 96.0, 0.0, T, look=1, speed=1.3),
        bomb("Bomb2", 101.0, 0.0, T, speed=0.5),
        prop("Shroom1", SHROOM, 92.0, 0.0, size=1.5),
        sign("SignExit", "sign_exit", 104.0, 0.0),
    ]
    return level(T, 4, "Level 35: the ferry under fire. Cracked planks over the first gap, then a plank that "
                 "glides over a chasm while a gun on the far side fires back along it: hop the bullets as you "
                 "ride (a heart waits at the edge), hop the gun, then a step of walkers, a chaser and a bomb.",
                 [island("Ground1", top, T), island("Ground2", top2, T), island("Ground3", top3, T)],
                 things, 108.0, 0.0, 122.0)


# ---- level 36 ---------------------------------------------------------------------------------
SLOT = 1.3  # a slot a little wider than a box: a box pushed over it drops in flat


def slot(x0, depth=1.2, y=0.0):
    """A notch in flat ground, left edge at x0, for a box to drop into."""
    return [[x0, y], [x0 + 0.02, y - depth], [x0 + SLOT - 0.02, y - depth], [x0 + SLOT, y]]


def slot_plate(name, x0, devices, y=0.0, depth=1.2, comment="At the bottom of the slot: a box pushed in holds it down."):
    """A pressure plate at the bottom of the slot at x0, driving `devices` while pressed."""
    return {"name": name, "prefab": "plate", "position": [round(x0 + SLOT / 2, 3), y - depth], "comment": comment,
            "components": [{"type": "BoxCollider2D", "size": [1.1, 0.35], "offset": [0, 0.4]},
                           {"type": "SwitchCS", "lstObj": devices}],
            "children": [{"name": "Frame", "components": [{"type": "BoxCollider2D", "size": [1.28, 0.2]},
                                                           {"type": "SpriteRenderer", "size": [1.28, 0.3]}]},
                         {"name": "Knob", "components": [{"type": "SpriteRenderer", "size": [1.1, 0.26]}]}]}


def laser(name, x, y, comment=None):
    o = {"name": name, "prefab": "laser", "position": [x, y]}
    if comment:
        o["comment"] = comment
    return o


def df05():
    top = wall_start(T) + slot(14.0) + [[48.0, 0.0]]
    top2 = [[52.0, 0.0]] + slot(66.0) + [[84.0, 0.0], [84.02, 1.2], [96.0, 1.2], [96.02, 0.0],
                                                        [118.0, 0.0], [118.02, 12.0], [126.0, 12.0]]
    things = [
        sign("SignRight", "sign_right", 2.5, 0.0),
        prop("Shroom1", SHROOM, -3.0, 0.0, size=1.6),
        {"name": "Box1", "prefab": "box", "position": [9.0, 0.5], "comment": "Push it into the slot ahead."},
        slot_plate("PlateA", 14.0, ["LaserA/Lens"]),
        sign("SignDanger1", "sign_danger", 18.0, 0.0),
        laser("LaserA", 21.0, 0.0, "A wall of light to the treetops: out only while PlateA is down."),
        *coins("CoinA", 24.0, 0.55, 3, 1.2),
        laser("Laser2", 31.0, 0.0, "Burns the space under Platform1."),
        platform("Platform1", 28.0, 34.0, 2.5, "Over the second beam."),
        *coins("CoinB", 29.5, 3.05, 3, 1.5),
        enemy("Walker1", 38.0, 0.0, T, look=0, speed=0.9, eyes=False),
        platform("Ledge1", 35.5, 39.5, 5.2, "High over the walker: a jump from Platform1 finds coins up here."),
        *coins("CoinE", 36.3, 5.75, 3, 1.2),
        laser("Laser3", 44.0, 0.0),
        platform("Platform2", 41.0, 47.0, 2.5, "Over the third beam, by the gap."),
        *coins("CoinC", 42.5, 3.05, 3, 1.5),
        sign("SignGap", "sign_gap", 39.0, 0.0),
        {"name": "Check1", "prefab": "checkpoint", "position": [55.0, 0.0]},
        {"name": "Box2", "prefab": "box", "position": [61.0, 0.5]},
        slot_plate("PlateB", 66.0, ["LaserB1/Lens", "LaserB2/Lens"], comment="Puts out both beams ahead while held down."),
        laser("LaserB1", 72.0, 0.0),
        laser("LaserB2", 76.0, 0.0),
        *coins("CoinD", 73.0, 0.55, 3, 1.0),
        {"name": "Heart1", "prefab": "heart", "position": [87.0, 2.0]},
        enemy("Walker3", 93.0, 1.2, T, look=0, speed=0.8, eyes=False),
        enemy("Chaser2", 102.0, 0.0, T, look=1, speed=1.2),
        gun("Gun1", 108.0, 0.0, 10.0, 2.4, comment="Fires back along the last stretch: hop its bullets, then the gun."),
        prop("Stone1", STONE, 106.0, 0.0, order=-22, size=2.0),
        sign("SignExit", "sign_exit", 111.0, 0.0),
    ]
    return level(T, 5, "Level 36: beams in the dark. A beam of light too high to jump fills the path: push "
                 "the box into the slot and its plate puts the beam out. Over two beams on platforms past a "
                 "walker, then one box holds out two beams at once; a heart, a walker on a step, a chaser and a gun.",
                 [island("Ground1", top, T), island("Ground2", top2, T)], things, 116.0, 0.0, 126.0)


# ---- level 38 ---------------------------------------------------------------------------------
def crusher(name, x, y, climb=1.6, comment=None):
    o = {"name": name, "prefab": "crusher", "position": [x, y], "components": [{"type": "stamping", "timeMoveTop": climb}]}
    if comment:
        o["comment"] = comment
    return o


def df07():
    top = wall_start(T) + [[34.0, 0.0]]
    top2 = [[46.0, 0.0], [66.0, 0.0], [66.02, 1.5], [78.0, 1.5]]
    top3 = [[84.0, 0.0], [128.0, 0.0], [128.02, 12.0], [136.0, 12.0]]
    things = [
        sign("SignRight", "sign_right", 2.5, 0.0),
        prop("Stone1", STONE, -3.0, 0.0, order=-22, size=2.0),
        sign("SignDanger1", "sign_danger", 7.0, 0.0),
        crusher("Crusher1", 12.0, 0.0),
        enemy("Walker1", 17.0, 0.0, T, look=0, speed=0.8, eyes=False),
        crusher("Crusher2", 22.0, 0.0, 1.2),
        crusher("Crusher3", 25.0, 0.0, 2.0, "Right after the second: wait for both to climb."),
        *coins("CoinA", 19.0, 0.55, 3, 1.0),
        sign("SignGap", "sign_gap", 31.0, 0.0),
        *[thing(f"DropPlank{k + 1}", "plank_drop", 35.5 + 3.0 * k, -0.2) for k in range(4)],
        crusher("Crusher4", 41.0, -0.2, 1.4, "Over the cracked planks: keep rolling, but not into its fall."),
        *coins("CoinB", 36.0, 1.6, 3, 3.0),
        {"name": "Check1", "prefab": "checkpoint", "position": [49.0, 0.0]},
        enemy("Chaser2", 58.0, 0.0, T, look=1, speed=1.2),
        crusher("Crusher5", 62.0, 0.0, 1.6),
        crusher("Crusher6", 71.0, 1.5, 1.3),
        thing("Mushroom1", "mushroom", 76.0, 1.5, comment="Over the last gap, and up to the coins above it."),
        *coins("CoinC", 78.0, 7.0, 5, 1.5, arc=1.0),
        {"name": "Heart1", "prefab": "heart", "position": [89.0, 0.8]},
        bomb("Bomb1", 96.0, 0.0, T, speed=0.5),
        crusher("Crusher7", 102.0, 0.0, 1.0),
        enemy("Walker3", 107.0, 0.0, T, look=0, speed=0.9, eyes=False),
        crusher("Crusher8", 112.0, 0.0, 1.5),
        crusher("Crusher9", 115.0, 0.0, 1.1),
        sign("SignExit", "sign_exit", 118.0, 0.0),
    ]
    return level(T, 7, "Level 38: the crusher gallery. Crushers in a row with walkers pacing under them, one over "
                 "a bridge of cracked planks that will not wait, a chaser, a mushroom over the gap to coins "
                 "high up, a heart, and a last pair of crushers before the gate.",
                 [island("Ground1", top, T), island("Ground2", top2, T), island("Ground3", top3, T)],
                 things, 122.0, 0.0, 136.0)


# ---- level 37 ---------------------------------------------------------------------------------
def cross(name, x, y, speed, comment=None):
    """A wooden cross turning about (x, y) at `speed` degrees/s (negative: clockwise, so its top
    carries the ball to the right): two rotating planks on one pivot."""
    arms = []
    for k, start in enumerate((0, 90)):
        arms.append({"name": f"{name}{'HV'[k]}", "prefab": "rotator", "position": [x, y], "rotation": start,
                     "components": [{"type": "AutoRotation", "angle": speed}]})
    if comment:
        arms[0]["comment"] = comment
    return arms


def df06():
    top = wall_start(T) + [[16.0, 0.0]]
    top2 = [[22.0, 0.0], [40.0, 0.0]]
    top3 = [[54.0, 0.0], [72.0, 0.0], [72.02, 1.5], [84.0, 1.5]]
    top4 = [[98.0, 0.0], [124.0, 0.0], [124.02, 12.0], [132.0, 12.0]]
    things = [
        sign("SignRight", "sign_right", 2.5, 0.0),
        prop("Shroom1", SHROOM, -3.0, 0.0, size=1.6),
        enemy("Walker1", 10.0, 0.0, T, look=0, speed=0.8, eyes=False),
        sign("SignGap1", "sign_gap", 13.0, 0.0),
        *cross("Cross1", 19.0, -0.4, -40.0, "A turning cross in a small gap: its top carries the ball over."),
        *coins("CoinA", 17.5, 2.8, 3, 1.5),
        {"name": "Check1", "prefab": "checkpoint", "position": [26.0, 0.0]},
        enemy("Walker2", 33.0, 0.0, T, look=1, speed=0.9, eyes=False),
        sign("SignGap2", "sign_gap", 37.0, 0.0),
        *cross("Cross2", 43.5, -0.4, -40.0, "Two crosses over a pit too wide to jump: ride one, hop to the next."),
        *cross("Cross3", 50.5, -0.4, -40.0),
        *coins("CoinB", 42.0, 3.4, 7, 1.5, arc=0.8),
        enemy("Chaser3", 64.0, 0.0, T, look=1, speed=1.2),
        thing("Spikes1", "spikes", 69.0, 0.0),
        {"name": "Heart1", "prefab": "heart", "position": [78.0, 2.3]},
        thing("BouncePad1", "bouncepad", 82.0, 1.5, comment="A spring to the coins over the last pit."),
        *coins("CoinC", 84.0, 6.0, 4, 1.2),
        *cross("Cross4", 88.0, 0.0, -45.0, "Turning with the others..."),
        *cross("Cross5", 94.0, 0.0, 35.0, "...and this one against them: hop off it quickly."),
        saw("Saw1", 106.0, 0.6, [5.0, 0.0], 1.5, "Sweeps the bank past the crosses."),
        enemy("Walker3", 114.0, 0.0, T, look=0, speed=0.9, eyes=False),
        prop("Stone1", STONE, 110.0, 0.0, order=-22, size=2.0),
        sign("SignExit", "sign_exit", 116.0, 0.0),
    ]
    return level(T, 6, "Level 37: turning crosses. A wooden cross turning in a gap carries the ball over on "
                 "its top; then two in a pit too wide to jump, a chaser and spikes, a heart and a spring to "
                 "coins, and a pair turning against each other before a sweeping saw and the gate.",
                 [island("Ground1", top, T), island("Ground2", top2, T), island("Ground3", top3, T),
                  island("Ground4", top4, T)], things, 120.0, 0.0, 132.0)


# ---- level 39 ---------------------------------------------------------------------------------
def lift_pit(x, y=0.0):
    """The pit a lift at x rests in, then the wall of the ledge it serves, 4 up."""
    return [[x - 1.55, y], [x - 1.53, y - 0.4], [x + 1.53, y - 0.4], [x + 1.55, y], [x + 1.6, y], [x + 1.62, y + 4.0]]


def lift(name, x, y, comment):
    """A lift running up and down by itself from its pit at (x, y) to a little past the ledge 4 up."""
    return {"name": name, "prefab": "lift", "position": [x, y], "comment": comment,
            "children": [{"name": "Top", "position": [0, 4.3]},
                         {"name": "RailLeft", "components": [{"type": "SpriteRenderer", "size": [0.3, 5.0]}]},
                         {"name": "RailRight", "components": [{"type": "SpriteRenderer", "size": [0.3, 5.0]}]},
                         {"name": "Platform", "components": [{"type": "Elevator", "autoMove": True, "speed": 1.5}]}]}


def df08():
    top = (wall_start(T) + [[30.0, 0.0]] + lift_pit(34.0) + lift_pit(57.0, 4.0)
           + [[74.0, 8.0]])
    top2 = [[86.0, 8.0], [96.0, 8.0], [108.0, 2.0], [110.0, 2.0], [110.02, 0.0], [140.0, 0.0], [140.02, 12.0], [148.0, 12.0]]
    things = [
        sign("SignRight", "sign_right", 2.5, 0.0),
        prop("Stone1", STONE, -3.0, 0.0, order=-22, size=2.0),
        thing("Spikes1", "spikes", 11.0, 0.0),
        saw("Saw1", 16.0, 0.6, [7.0, 0.0], 1.7, "Sweeps the way to the first lift."),
        *coins("CoinA", 11.0, 3.4, 3, 1.0, arc=0.5),
        thing("Spikes2", "spikes", 27.0, 0.0),
        prop("Stone2", STONE, 30.0, 0.0, order=-22, size=1.4),
        lift("Lift1", 34.0, 0.0, "Runs by itself up to the first ledge; roll on when it is down. Nothing that walks "
             "can reach its pit, so it always comes back down."),
        *coins("CoinB", 34.0, 7.2, 3, 1.0),
        enemy("Guard1", 44.0, 4.0, T, look=1, speed=0.0, eyes=False),
        gun("Gun1", 52.0, 4.0, 12.0, 2.4, comment="Fires back along the first ledge."),
        lift("Lift2", 57.0, 4.0, "Up to the second ledge."),
        *coins("CoinC", 57.0, 11.2, 3, 1.0),
        {"name": "Check1", "prefab": "checkpoint", "position": [61.5, 8.0]},
        bomb("Bomb1", 66.5, 8.0, T, speed=0.0),
        cage("BoxHelp", 71.0, 8.0, "Ball_20"),
        *[thing(f"DropPlank{k + 1}", "plank_drop", 75.5 + 3.0 * k, 7.8) for k in range(4)],
        *coins("CoinD", 76.0, 9.6, 4, 3.0),
        {"name": "Heart1", "prefab": "heart", "position": [91.0, 8.8]},
        enemy("Walker3", 103.0, 4.5, T, look=1, speed=0.8, left=False, eyes=False),
        {"name": "Check2", "prefab": "checkpoint", "position": [113.0, 0.0]},
        crusher("Crusher1", 118.0, 0.0, 1.4),
        crusher("Crusher2", 121.0, 0.0, 1.1),
        enemy("Chaser4", 128.0, 0.0, T, look=1, speed=1.3),
        bomb("Bomb2", 132.0, 0.0, T, speed=0.5),
        prop("Shroom1", SHROOM, 124.0, 0.0, size=1.5),
        sign("SignExit", "sign_exit", 133.0, 0.0),
    ]
    return level(T, 8, "Level 39: the last climb before the forest's guardian. Spikes and a sweeping saw to the "
                 "first lift; a guard and a gun on the ledge, a second lift, a sleeping bomb, a caged ball and a "
                 "bridge of cracked planks high up; a heart, down the slope, and crushers and a chaser before the gate.",
                 [island("Ground1", top, T), island("Ground2", top2, T)], things, 136.0, 0.0, 148.0)


LEVELS = {3: df03, 4: df04, 5: df05, 6: df06, 7: df07, 8: df08}


def main(argv):
    wanted = [int(a) for a in argv] or sorted(LEVELS)
    for i in wanted:
        data = LEVELS[i]()
        path = os.path.join(ROOT, "content", "levels", T, f"{i:02d}.json")
        with open(path, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main(sys.argv[1:])

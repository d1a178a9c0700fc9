#!/usr/bin/env python3
"""Writes deep-forest levels 10 to 14 (global 40-44, shown as levels 41 to 45): the stretch
between the fourth and the fifth boss. Level 41 is a breather after the boss; 42 to 45 climb
in difficulty, each mixing what the player has met with one new twist:

  41  mushroom glade: bounce up to a hidden treetop path, free a caged ball
  42  cracked-plank stairs: falling planks that climb, over lasers and walkers
  43  two rafts: change rafts on an island guarded by a bomb, then a bridge of floating crates
  44  the laser fence: a lever puts out the beams, a plate drops a crate into the pit
  45  the gauntlet: crushers over falling planks, saws, a gun and chasers, the shield for a video

    python3 tools/levels/deep_forest_40_44.py

Run from the repo root, then check each replay still wins (`ctest -L replay`). The ground,
enemy and prop helpers are those of the enemy levels, so the forest looks the same.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_enemy_levels import bomb, coins, enemy, island, level, prop, sign, wall_start  # noqa: E402

T = "Deep_Forest"


def ledge(name, x0, x1, y, comment=""):
    """A floating forest ledge: a slab of the theme's ground with a rounded underside."""
    outline = [[x0, y], [x1, y], [x1 - 0.15, y - 0.5], [x1 - 0.5, y - 0.85], [x0 + 0.5, y - 0.85], [x0 + 0.15, y - 0.5]]
    outline = [[round(a, 3), round(b, 3)] for a, b in outline]
    o = {"name": name, "tag": "Ground", "components": [
        {"type": "TerrainFill", "points": outline, "fillSprite": f"themes/{T}/ground", "edgeSprite": f"themes/{T}/edge",
         "outlineWidth": 0.06, "outlineColor": "#2a2018"},
        {"type": "EdgeCollider2D", "points": outline + [outline[0]]}]}
    if comment:
        o["comment"] = comment
    return o


def thing(name, prefab, x, y, **extra):
    o = {"name": name, "prefab": prefab, "position": [round(x, 3), round(y, 3)]}
    o.update(extra)
    return o


def checkpoint(name, x, y=0.0):
    return thing(name, "checkpoint", x, y)


def heart(name, x, y):
    return thing(name, "heart", x, y)


def shroom(name, x, y=0.0, size=1.5):
    return prop(name, f"themes/{T}/prop_a", x, y, size=size)


def stone(name, x, y=0.0, size=2.0):
    return prop(name, f"themes/{T}/prop_b", x, y, order=-22, size=size)


# ---- level 41: the breather ----------------------------------------------------------------
def df10():
    top = wall_start(T) + [[16.0, 0.0], [16.02, 1.0], [24.0, 1.0], [24.02, 0.0], [32.0, 0.0]]
    top2 = [[36.0, 0.0], [72.0, 0.0]]
    top3 = [[76.0, 0.0], [90.0, 0.0], [90.02, 1.0], [98.0, 1.0], [98.02, 0.0], [118.0, 0.0], [118.02, 12.0], [126.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              thing("Mushroom1", "mushroom", -4.0, 0.0,
                    comment="Behind the start, for a player who looks back: up to the treetop ledge of coins."),
              ledge("Treetop1", 1.0, 11.0, 4.6, "A ledge high in the trees over the start."),
              *coins("CoinTop", 2.5, 5.15, 7, 1.2),
              *coins("CoinA", 5.0, 0.55, 4, 1.2),
              enemy("Walker1", 20.0, 1.0, T, look=0, speed=0.7, eyes=False),
              sign("SignGap", "sign_gap", 29.0, 0.0),
              *coins("CoinGap", 32.0, 2.6, 3, 1.5, arc=1.2),
              checkpoint("Check1", 40.0),
              stone("Stone1", 45.0),
              thing("BoxHelp", "boxhelp", 52.0, 0.0, comment="A caged ball: land on the lid to free it.",
                    components=[{"type": "BoxHelp", "idBall": "Ball_6"}]),
              sign("SignBounce2", "sign_bounce", 58.0, 0.0),
              thing("Pad1", "bouncepad", 62.0, 0.0, comment="Straight up through a column of coins."),
              *coins("CoinPad", 62.0, 2.0, 4, 0.0, arc=0.0),
              enemy("Walker2", 68.0, 0.0, T, look=1, speed=0.8, eyes=False),
              heart("Heart1", 77.5, 1.2),
              sign("SignDanger", "sign_danger", 80.0, 0.0),
              thing("Spikes1", "spikes", 85.0, 0.0, comment="The one hazard of the glade: hop it."),
              *coins("CoinB", 83.0, 2.4, 5, 1.0, arc=1.2),
              enemy("Walker3", 94.0, 1.0, T, look=0, speed=0.7, left=False, eyes=False),
              shroom("Shroom2", 102.0, 0.0, 1.4),
              sign("SignExit", "sign_exit", 110.0, 0.0)]
    # The column of coins over the pad goes up, not along.
    for k, c in enumerate(c for c in things if c.get("name", "").startswith("CoinPad")):
        c["position"] = [62.0, round(2.0 + 1.2 * k, 2)]
    return level(T, 10, "Level 41: a breather in the mushroom glade after the fourth boss. A mushroom behind the start throws "
                 "the ball up to a treetop ledge of coins; slow walkers, one easy gap, a caged ball to free, a spring pad "
                 "through a column of coins and one row of spikes.",
                 [island("Ground1", top, T), island("Ground2", top2, T), island("Ground3", top3, T)], things,
                 114.0, 0.0, 126.0)


# ---- level 42: cracked-plank stairs --------------------------------------------------------
def df11():
    top = wall_start(T) + [[22.0, 0.0]]
    top2 = [[50.0, 0.0], [58.0, 0.0], [58.02, 1.2], [70.0, 1.2], [70.02, 0.0], [78.0, 0.0]]
    top3 = [[100.0, 4.0], [120.0, 4.0], [120.02, 0.0], [142.0, 0.0], [142.02, 12.0], [150.0, 12.0]]
    stairs = [(24.0, 0.8), (27.5, 1.8), (31.0, 2.8), (34.5, 2.2), (38.0, 1.6), (41.5, 1.0), (45.0, 0.4)]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              stone("Stone1", -3.0),
              enemy("Walker1", 12.0, 0.0, T, look=0, speed=0.9, eyes=False),
              sign("SignGap", "sign_gap", 19.0, 0.0)]
    for k, (x, y) in enumerate(stairs):
        things.append(thing(f"Plank{k + 1}", "plank_drop", x, y))
    things += [*coins("CoinStairs", 27.5, 2.6, 3, 3.5, arc=1.0),
               *coins("CoinHigh", 30.0, 5.4, 3, 1.0),
               checkpoint("Check1", 53.0),
               thing("Laser1", "laser", 64.0, 1.2, comment="Its beam stands up to the ledge over it."),
               ledge("Over1", 61.0, 67.0, 3.7, "Over the beam."),
               *coins("CoinOver", 62.5, 4.25, 3, 1.5),
               enemy("Walker2", 74.0, 0.0, T, look=1, speed=1.0, eyes=False),
               sign("SignGap2", "sign_gap", 76.0, 0.0)]
    stairs2 = [(80.0, 0.6), (83.5, 1.6), (87.0, 2.6), (90.5, 3.4), (94.0, 4.2), (97.5, 4.2)]
    for k, (x, y) in enumerate(stairs2):
        things.append(thing(f"PlankUp{k + 1}", "plank_drop", x, y))
    things += [*coins("CoinUp", 83.5, 2.4, 4, 3.5, arc=0.6),
               heart("Heart1", 104.0, 5.2),
               checkpoint("Check2", 106.0, 4.0),
               thing("Laser2", "laser", 112.0, 4.0, comment="Under the last ledge: go over it."),
               ledge("Over2", 109.0, 115.0, 6.5, "Over the second beam."),
               enemy("Chaser1", 128.0, 0.0, T, look=1, speed=1.3),
               *coins("CoinEnd", 124.0, 0.55, 4, 1.5),
               shroom("Shroom1", 136.0, 0.0, 1.5),
               sign("SignExit", "sign_exit", 134.0, 0.0)]
    return level(T, 11, "Level 42: cracked-plank stairs. The planks fall a moment after the ball lands, and here they climb: "
                 "hop from one to the next without stopping, up and over and down, then up a second stair to a ledge "
                 "past two beams and a chaser.",
                 [island("Ground1", top, T), island("Ground2", top2, T), island("Ground3", top3, T)], things,
                 138.0, 0.0, 150.0)


# ---- level 43: the river of saws ----------------------------------------------------------
def water_pool(name, x0, x1, surface=-0.5, comment=""):
    """A pool filling the pit between x0 and x1, its top at `surface`, with a strip of
    fall-out zone near its bottom for a ball that sinks."""
    mid, width = (x0 + x1) / 2, x1 - x0
    return [{"name": name, "prefab": "water", "position": [mid, surface - 3.0], "comment": comment,
             "components": [{"type": "BoxCollider2D", "size": [width, 6.0]},
                            {"type": "BuoyancyEffector2D", "surfaceLevel": surface}],
             "children": [{"name": "Body", "position": [0, -12.0], "components": [{"type": "SpriteRenderer", "size": [width, 30.0]}]},
                          {"name": "Surface", "position": [0, 3.0], "components": [{"type": "SpriteRenderer", "size": [width, 0.5]}]}]},
            {"name": name + "Bottom", "prefab": "fallzone", "comment": "The bottom of the pool: a ball that sinks this far is lost.",
             "position": [mid, surface - 4.0], "components": [{"type": "BoxCollider2D", "size": [width, 1.0]}]}]


def bank_stop(name, x, comment="The raft stops when it reaches the bank."):
    """What a raft stops at: a "Bound" trigger with a weightless body, so the kinematic raft meets it."""
    return {"name": name, "tag": "Bound", "comment": comment, "position": [x, -0.6],
            "components": [{"type": "Rigidbody2D", "gravityScale": 0.0, "mass": 1000.0, "freezeRotation": True},
                           {"type": "BoxCollider2D", "isTrigger": True, "size": [0.8, 1.0]}]}


def fixed_crate(name, x, y=0.0, comment=""):
    """A crate nailed down on the ground (no body, so nothing pushes it): the ball hops over or onto
    it, and a walking enemy that bumps its side turns round, so two of them fence in a beat."""
    o = {"name": name, "position": [round(x, 3), round(y + 0.5, 3)],
         "components": [{"type": "BoxCollider2D", "size": [1.0, 1.0]},
                        {"type": "SpriteRenderer", "sprite": "mechanisms/crate", "size": [1.0, 1.0], "sortingOrder": -5}]}
    if comment:
        o["comment"] = comment
    return o


def df12():
    top = wall_start(T) + [[16.0, 0.0]]
    isle = [[32.0, 0.0], [41.0, 0.0]]
    top2 = [[59.0, 0.0], [70.0, 0.0]]
    top3 = [[90.0, 0.0], [98.0, 0.0], [98.02, 1.2], [110.0, 1.2], [110.02, 0.0], [132.0, 0.0], [132.02, 12.0], [140.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              shroom("Shroom1", -3.0, 0.0, 1.6),
              enemy("Walker1", 9.0, 0.0, T, look=0, speed=0.9, eyes=False),
              *coins("CoinA", 4.0, 0.55, 3, 1.2),
              *water_pool("River1", 16.0, 32.0, comment="The first arm of the river, crossed on the first raft."),
              thing("Raft1", "raft", 18.2, -0.4),
              bank_stop("IsleBank", 31.6, "The first raft stops at the island."),
              *coins("CoinRiver1", 21.0, 2.8, 3, 3.5, arc=0.8),
              checkpoint("Check1", 33.5),
              fixed_crate("IsleCrateL", 35.5, 0.0, "The bomb's beat on the island starts here, clear of where the first raft lands."),
              fixed_crate("IsleCrateR", 40.3, 0.0, "The bomb's beat ends here, so it never walks onto the second raft."),
              bomb("Bomb1", 38.0, 0.0, T, speed=0.5),
              *water_pool("River2", 41.0, 59.0, comment="The second arm, crossed on the raft that waits at the island."),
              thing("Raft2", "raft", 43.2, -0.4),
              bank_stop("FarBank", 58.6),
              *coins("CoinRiver2", 47.0, 3.0, 4, 3.0, arc=1.0),
              stone("Stone1", 64.0),
              sign("SignGap", "sign_gap", 67.0, 0.0),
              *water_pool("Pond", 70.0, 90.0, surface=-0.4, comment="Too wide to jump: the crates float and carry the ball."),
              *[thing(f"Crate{k + 1}", "crate_float", x, -0.4) for k, x in enumerate([72.5, 77.0, 81.5, 86.0])],
              *coins("CoinPond", 74.8, 2.0, 3, 4.5, arc=0.0),
              checkpoint("Check2", 93.0),
              heart("Heart1", 95.0, 1.2),
              enemy("Walker2", 104.0, 1.2, T, look=1, speed=1.0, eyes=False),
              *coins("CoinStep", 100.0, 4.2, 5, 1.4, arc=0.8),
              sign("SignDanger", "sign_danger", 112.5, 0.0),
              thing("Spikes1", "spikes", 116.0, 0.0),
              *coins("CoinSpikes", 115.0, 3.2, 3, 1.0, arc=0.4),
              enemy("Chaser1", 122.0, 0.0, T, look=1, speed=1.3),
              bomb("Bomb2", 125.0, 0.0, T, speed=0.5),
              shroom("Shroom2", 108.0, 1.2, 1.4),
              sign("SignExit", "sign_exit", 122.0, 0.0)]
    return level(T, 12, "Level 43: two rafts. Ride the first raft to an island in the river, slip past the bomb there and "
                 "board the raft that waits on the far side; then a pond crossed on floating crates, a heart, a walker, "
                 "spikes, a chaser and a bomb before the gate.",
                 [island("Ground1", top, T), island("Isle", isle, T), island("Ground2", top2, T), island("Ground3", top3, T)],
                 things, 128.0, 0.0, 140.0)


# ---- level 44: the laser fence ------------------------------------------------------------
def df13():
    top = wall_start(T) + [[30.0, 0.0], [30.02, 1.5], [42.0, 1.5], [42.02, 0.0], [56.0, 0.0]]
    top2 = [[61.0, 0.0], [100.0, 0.0], [100.02, 1.0], [112.0, 1.0], [112.02, 0.0], [140.0, 0.0], [140.02, 12.0], [148.0, 12.0]]
    fence = ["Fence1", "Fence2", "Fence3"]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              stone("Stone1", -3.0),
              enemy("Walker1", 10.0, 0.0, T, look=0, speed=1.0, eyes=False),
              sign("SignBounce", "sign_bounce", 14.0, 0.0),
              thing("Mushroom1", "mushroom", 18.0, 0.0, comment="Up to the lever's ledge."),
              ledge("LeverLedge", 20.0, 29.0, 4.5, "The lever stands up here, over the way to the fence."),
              thing("Lever1", "togglelever", 26.0, 4.5,
                    comment="Roll into it: the door opens and the beams of the fence go out, for good.",
                    children=[{"name": "Switch", "components": [{"type": "SwitchDrag",
                                                                 "lstObj": ["Door1"] + [f"{n}/Lens" for n in fence]}]}]),
              *coins("CoinLedge", 21.0, 5.05, 3, 1.3),
              sign("SignDanger", "sign_danger", 29.0, 0.0),
              *[thing(n, "laser", x, 1.5, comment="A beam from the step up into the trees: a fence until the lever is thrown.")
                for n, x in zip(fence, [33.0, 36.0, 39.0])],
              thing("Door1", "door", 45.0, 0.0, comment="Shut until the lever is thrown.",
                    components=[{"type": "MovePointSwitch", "MoveBack": False}]),
              enemy("Chaser1", 50.0, 0.0, T, look=1, speed=1.3),
              sign("SignGap", "sign_gap", 53.0, 0.0),
              checkpoint("Check1", 64.0),
              thing("Spikes1", "spikes", 72.0, 0.0),
              thing("Spikes2", "spikes", 74.0, 0.0),
              *coins("CoinSpikes", 71.0, 3.4, 4, 1.0, arc=0.6),
              thing("Mushroom2", "mushroom", 80.0, 0.0, comment="Up to the ledge with the coins, or roll on under it."),
              ledge("High1", 82.0, 92.0, 5.0, "Coins up high, off the way."),
              *coins("CoinHigh", 83.5, 5.55, 6, 1.4),
              enemy("Walker2", 88.0, 0.0, T, look=0, speed=1.0, eyes=False),
              bomb("Bomb1", 96.0, 0.0, T, speed=0.6),
              thing("Gun1", "gun", 126.0, 0.0, scale=[-1, 1], comment="Fires left along the ground: hop its bullets.",
                    children=[{"name": "Target", "position": [14, 0.5]}]),
              enemy("Walker3", 106.0, 1.0, T, look=1, speed=1.0, eyes=False),
              heart("Heart1", 104.0, 3.0),
              *coins("CoinEnd", 114.0, 0.55, 4, 1.5),
              sign("SignExit", "sign_exit", 132.0, 0.0)]
    return level(T, 13, "Level 44: the laser fence. Three beams and a door stand across the way; the lever that puts them out "
                 "is up on a ledge, reached from a mushroom. "
                 "Then a chaser, spikes, a mushroom up to a ledge of coins, a bomb, and a gun firing along the ground.",
                 [island("Ground1", top, T), island("Ground2", top2, T)], things, 136.0, 0.0, 148.0)


# ---- level 45: the gauntlet ---------------------------------------------------------------
def df14():
    top = wall_start(T) + [[36.0, 0.0]]
    top2 = [[51.0, 0.0], [84.0, 0.0], [84.02, 1.2], [97.0, 1.2], [97.02, 0.0], [104.0, 0.0]]
    top3 = [[110.0, 0.0], [160.0, 0.0], [160.02, 12.0], [168.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              shroom("Shroom1", -3.0, 0.0, 1.6),
              {"name": "Shield", "prefab": "skill_undie", "position": [6.0, 1.4]},
              thing("Crusher1", "crusher", 14.0, 0.0),
              thing("Crusher2", "crusher", 22.0, 0.0, components=[{"type": "stamping", "timeMoveTop": 1.2}]),
              enemy("Walker1", 30.0, 0.0, T, look=0, speed=1.0, eyes=False),
              *coins("CoinA", 17.0, 0.55, 3, 1.5),
              sign("SignGap", "sign_gap", 31.0, 0.0)]
    things.append(checkpoint("Check1", 34.0))
    for k, x in enumerate([37.5, 40.5, 43.5, 46.5, 49.5]):
        things.append(thing(f"Plank{k + 1}", "plank_drop", x, -0.2))
    things += [thing("Crusher3", "crusher", 43.5, 0.0, comment="Over the falling planks: keep rolling, under it while it climbs."),
               checkpoint("Check2", 55.0),
               {"name": "Saw1", "prefab": "saw", "position": [62.0, 0.6], "components": [{"type": "Sawblade", "time": 1.3}]},
               thing("Spikes1", "spikes", 70.0, 0.0),
               *coins("CoinSaw", 62.0, 4.9, 1, 1.0),
               *coins("CoinSpikes", 69.0, 3.4, 3, 1.0, arc=0.5),
               enemy("Chaser1", 78.0, 0.0, T, look=1, speed=1.4),
               bomb("Bomb1", 93.5, 1.2, T, speed=0.4),
               *coins("CoinStep", 86.0, 4.2, 5, 1.4, arc=0.8),
               heart("Heart1", 101.0, 1.2),
               sign("SignGap2", "sign_gap", 102.0, 0.0),
               checkpoint("Check3", 114.0),
               thing("Gun1", "gun", 146.0, 0.0, scale=[-1, 1], components=[{"type": "GunCS", "timeNextTurn": 1.4}],
                     children=[{"name": "Target", "position": [18, 0.5]}]),
               thing("Laser1", "laser", 124.0, 0.0),
               ledge("Over1", 121.0, 127.0, 2.5, "Over the beam."),
               *coins("CoinOver", 122.5, 3.05, 3, 1.5),
               enemy("Chaser2", 134.0, 0.0, T, look=1, speed=1.4),
               bomb("Bomb2", 140.0, 0.0, T, speed=0.6),
               *coins("CoinEnd", 130.0, 0.55, 3, 1.5),
               stone("Stone1", 150.0),
               sign("SignExit", "sign_exit", 151.0, 0.0)]
    return level(T, 14, "Level 45: the gauntlet before the fifth boss. Crushers, then a crusher over falling planks, a saw and "
                 "spikes, a chaser and a bomb on a step, a beam under a ledge and a gun's fire with a chaser and a bomb "
                 "in it. The shield bubble at the start makes the ball undying for a video.",
                 [island("Ground1", top, T), island("Ground2", top2, T), island("Ground3", top3, T)], things,
                 156.0, 0.0, 168.0)


LEVELS = {10: df10, 11: df11, 12: df12, 13: df13, 14: df14}

if __name__ == "__main__":
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    only = {int(a) for a in sys.argv[1:]}
    for index, make in LEVELS.items():
        if only and index not in only:
            continue
        path = os.path.join(root, "content", "levels", T, f"{index:02d}.json")
        with open(path, "w") as f:
            json.dump(make(), f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, root))

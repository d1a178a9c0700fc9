#!/usr/bin/env python3
"""Writes grass-field level 17 (shown 18): floating crates, then boulders let loose by plates.
Run from the repo root; then re-search its replay (tools/replay-search)."""
from grass import Level, r

SURFACE = -0.4  # the pools' water line, a little under the banks


def pool(lv, name, x0, x1, crates, comment):
    """A pool between two banks; the ball sinks in it, crates and boulders do not come back up.
    Under it a hidden floor catches what sinks (a boulder rests there), below the depth at which
    the ball is lost."""
    mid, width = (x0 + x1) / 2, x1 - x0
    lv.add({"name": name, "prefab": "water", "position": [r(mid), -3.4], "comment": comment,
            "components": [{"type": "BoxCollider2D", "size": [r(width), 6.0]},
                           {"type": "BuoyancyEffector2D", "surfaceLevel": SURFACE}],
            "children": [{"name": "Body", "position": [0, -12.0], "components": [{"type": "SpriteRenderer", "size": [r(width), 30.0]}]},
                         {"name": "Surface", "position": [0, 3.0], "components": [{"type": "SpriteRenderer", "size": [r(width), 0.5]}]}]})
    lv.add({"name": name + "Bottom", "prefab": "fallzone", "comment": "The bottom of the pool: a ball that sinks this far is lost.",
            "position": [r(mid), -4.5], "components": [{"type": "BoxCollider2D", "size": [r(width), 1.0]}]})
    lv.add({"name": name + "Bed", "layer": 2, "comment": "Where sunk boulders come to rest, out of sight behind the water; "
            "on the layer no ray sees, so it is no ground of the level.",
            "position": [r(mid), -8.0], "components": [{"type": "BoxCollider2D", "size": [r(width), 1.0]}]})
    for x in crates:
        lv.prefab("Crate", "crate_float", x, SURFACE)


def held_boulders(lv, door, door_x, y, xs, plate, plate_x, plate_y, comment, plate_fields=None):
    """Boulders waiting on a ledge behind a door; the plate on the way opens the door for good,
    and they roll out to the left, down the hill."""
    lv.add({"name": door, "prefab": "door", "position": [door_x, y], "comment": comment,
            "components": [{"type": "MovePointSwitch", "MoveBack": False, "speed": 8.0}]})
    for x, ground_y in xs:
        lv.prefab("Boulder", "boulder", x, ground_y + 0.76, components=[{"type": "AddForceAuto", "direction": [-0.2, 0]}])
    p = {"name": plate, "prefab": "plate", "position": [plate_x, plate_y],
         "comment": f"Opens {door} for good.", "components": [{"type": "SwitchCS", "lstObj": [door]}]}
    if plate_fields:
        p.update(plate_fields)
    lv.add(p)


SLOT = 1.3  # the plate's pit: wide enough to drop into, narrower than a boulder
SLOT_DEPTH = 2.0  # deep enough that a boulder rolling over it misses the ball on the plate
LIP = 0.8  # the near side of the pit is this much lower: a rolling ball meets the far wall and drops in


def gf17():
    lv = Level(17, "Level 18: floating crates, and boulders let loose. The ball sinks in water but crates float: roll "
               "over a bridge of crates, then hop from crate to crate. Then a plate in a pit opens a door up the hill: "
               "the boulder behind it rolls over the pit, over the ball's head, and sinks in the pool. A second plate "
               "lets two boulders down the last slope at the ball: jump them.",
               right=136, gate_x=128.0, gate_y=9.6)
    sx = 75.35
    lv.ground("Ground1", [(-20, 24), (-19.98, 0), (14, 0)], "The start.")
    lv.ground("Ground2", [(26, 0), (38, 0)], "Between the two pools: the first flag.")
    lv.ground("Ground3", [(52, 0), (62, 0)], "Between the second pool and the boulder's pool.")
    lv.ground("Ground4", [(70, 0), (71.5, 0), (sx, -LIP), (sx, -SLOT_DEPTH), (sx + SLOT, -SLOT_DEPTH), (sx + SLOT, 0), (80, 0),
                          (88, 3.2), (100, 3.2), (116, 9.6), (136, 9.6), (136.02, 20), (142, 20)],
              "Past the boulder's pool: the plate's pit, the hill with the first door, a flat with the second plate, "
              "the last slope, the top.")
    lv.platform("Ledge1", 93.0, 97.0, 6.6, "Coins off the way, over the flat: a hop back from the last slope.")

    pool(lv, "Pool1", 14, 26, [15.75, 18.25, 20.75, 23.25], "Crates side by side: a bridge to roll over.")
    pool(lv, "Pool2", 38, 52, [41.5, 45.0, 48.5], "Crates apart: hop from one to the next.")
    pool(lv, "Pool3", 62, 70, [63.6, 67.4], "The boulder's pool: it sinks, the crates stay up.")

    lv.prefab("CheckPoint", "checkpoint", 30.0, 0.0)
    lv.prefab("CheckPoint", "checkpoint", 54.0, 0.0)
    lv.prefab("CheckPoint", "checkpoint", 71.0, 0.0)
    held_boulders(lv, "Door1", 88.4, 3.2, [(89.8, 3.2)], "Plate1", sx + SLOT / 2, -SLOT_DEPTH,
                  "Holds the first boulder at the top of the hill.",
                  {"comment": "At the bottom of the pit: a boulder rolls over the ball that waits here.",
                   "components": [{"type": "SwitchCS", "lstObj": ["Door1"]},
                                  {"type": "BoxCollider2D", "size": [1.1, 0.35], "offset": [0, 0.4]}],
                   "children": [{"name": "Frame", "components": [{"type": "BoxCollider2D", "size": [1.28, 0.2]},
                                                                 {"type": "SpriteRenderer", "size": [1.28, 0.3]}]},
                                {"name": "Knob", "components": [{"type": "SpriteRenderer", "size": [1.1, 0.26]}]}]})
    lv.prefab("Heart", "heart", 90.8, 3.8)
    lv.prefab("CheckPoint", "checkpoint", 92.6, 3.2)
    held_boulders(lv, "Door2", 112.2, 8.08, [(113.6, 8.64), (115.1, 9.24)], "Plate2", 94.5, 3.2,
                  "Holds two boulders near the top of the last slope, so they roll at once.")

    # Coins: over the bridge, high over the hops, over the boulder's pool and the pit, on the ledge.
    lv.coins([(17.0, 1.4), (20.0, 1.6), (23.0, 1.4)])
    lv.coins([(43.2, 3.2), (46.8, 3.2)])
    lv.coins([(65.5, 3.0)])
    lv.coins([(76.0, 2.6), (77.4, 2.2)])
    lv.coins([(94.0, 7.15), (95.0, 7.15), (96.0, 7.15)])
    lv.coins([(120.0, 10.15), (122.0, 10.15)])

    lv.tree(-8, 0)
    lv.bush(-3, 0)
    lv.sign("right", 3, 0)
    lv.flowers(7, 0)
    lv.bush(31.5, 0)
    lv.sign("jump", 36, 0)
    lv.flowers(55.5, 0)
    lv.sign("jump", 60, 0)
    lv.sign("danger", 70.6, 0)
    lv.bush(86, 0 + 2.4)
    lv.bush(99, 3.2)
    lv.tree(124, 9.6)
    lv.sign("exit", 125, 9.6)
    lv.save()


if __name__ == "__main__":
    gf17()

#!/usr/bin/env python3
"""Writes grass-field level 15 (shown 16): the rope car crossing. Run from the repo root;
then re-search its replay (tools/replay-search)."""
from grass import Level, r

SLOPE = 0.08  # the cable's fall per unit: the rope car settles at about 2.2 units/s
HANG = 4.0  # from the cabin floor up to the pulleys' middle: a jump out of the cabin clears the cable


def cable_y(x, x0, y0):
    return y0 - SLOPE * (x - x0)


def gf15():
    lv = Level(15, "Level 16: the rope car. Roll off the ledge into the cabin hanging from the cable: the ball on its floor "
               "lets the pulleys go, and the car runs down over the valley to the far mast. A hop in the cabin pauses the "
               "ride (and reaches the coins under the cable); jump out over its rim at the far bank.",
               right=80, gate_x=70.0, gate_y=-1.2)
    lv.ground("Ground1", [(-20, 24), (-19.98, 0), (10, 0)], "The start, up on the near side of the valley.")
    lv.ground("Ground2", [(42, -2.4), (56, -2.4), (56.02, -1.2), (76, -1.2), (76.02, 10), (80, 10)],
              "The far bank, lower down, with a step up to the gate.")
    lv.tree(-9, 0)
    lv.bush(-4, 0)
    lv.sign("right", 2.5, 0)
    lv.flowers(5.5, 0)
    lv.sign("gap", 8.2, 0)
    lv.coins([(3.5 + 1.1 * i, r(1.6 + 0.9 * (1 - ((i - 1.5) / 1.5) ** 2))) for i in range(4)])
    # The cable, from the near mast to the far one.
    x0, x1 = 9.8, 41.6
    y0 = -0.9 + HANG - 0.3 + SLOPE * (12.2 - x0)
    y1 = cable_y(x1, x0, y0)
    lv.add({"name": "Cable", "tag": "Ground", "comment": "What the pulleys run on: a straight fall of 0.08 per unit.", "components": [
        {"type": "EdgeCollider2D", "points": [[x0, r(y0)], [x1, r(y1)]]},
        {"type": "LineRenderer", "points": [[x0, r(y0)], [x1, r(y1)]], "width": 0.09, "color": "#3a3f4a",
         "useWorldSpace": False, "sortingOrder": 1}]})
    for name, x, foot in (("MastNear", 9.5, 0.0), ("MastFar", 41.9, -2.4)):
        top = cable_y(x, x0, y0) + 0.25
        lv.add({"name": name, "position": [x, foot], "components": [
            {"type": "SpriteRenderer", "sprite": "mechanisms/cable_post", "pivot": [0.5, 0.0],
             "size": [0.6, r(top - foot)], "sortingOrder": -6}]})
    cx = 12.2
    floor = -0.9
    wheels = {}
    for name, dx in (("WheelR", 0.6), ("WheelL", -0.6)):
        # Each pulley's centre 0.3 above the cable, measured square to it.
        wheels[name] = r(cable_y(cx + dx, x0, y0) + 0.3 * (1 + SLOPE * SLOPE) ** 0.5 - floor)
    lv.add({"name": "RopeCar", "prefab": "ropecar", "position": [cx, floor],
            "comment": "Waits at the near mast with its floor 0.9 below the ledge.",
            "children": [{"name": n, "position": [0.6 if n == "WheelR" else -0.6, h]} for n, h in wheels.items()]})
    bx = 41.1
    lv.add({"name": "Buffer", "comment": "The far end of the cable: it stops the rope car (StopCar).",
            "position": [bx, r(cable_y(bx, x0, y0) + 0.4)], "components": [
                {"type": "BoxCollider2D", "size": [0.3, 0.8]},
                {"type": "SpriteRenderer", "sprite": "mechanisms/plank", "size": [0.3, 0.8], "sortingOrder": 1},
                {"type": "StopCar"}]})
    # Under the cable half-way: a hop in the cabin reaches them (and pauses the ride).
    for i, x in enumerate((22.0, 24.5, 27.0)):
        floor_at = cable_y(x, x0, y0) + 0.3 - HANG
        lv.prefab("Coin", "coin", x, r(floor_at + 1.9))
    lv.bush(45, -2.4)
    lv.sign("jump", 44.0, -2.4)
    lv.prefab("Check", "checkpoint", 48.0, -2.4)
    lv.coins([(58.0 + 1.2 * i, -0.2) for i in range(5)])
    lv.sign("exit", 66.0, -1.2)
    lv.tree(74.0, -1.2)
    lv.save()


if __name__ == "__main__":
    gf15()

#!/usr/bin/env python3
"""Writes grass-field levels 24 to 28 (shown 25 to 29): the stretch after the second boss
and the enemies, leading to the third boss. Each mixes what the player has met with one new
twist. Run from the repo root; then re-search each replay (tools/replay-search)."""
import json

from make_enemy_levels import bomb, coins, enemy, island, level, prop, sign, wall_start

T = "GrassField"


def thing(name, prefab, x, y, **extra):
    o = {"name": name, "prefab": prefab, "position": [x, y]}
    o.update(extra)
    return o


def ledge(name, x0, x1, y, comment):
    """A floating ledge in the theme's ground, its top at y."""
    outline = [[x0, y], [x1, y], [x1 - 0.15, y - 0.54], [x1 - 0.5, y - 0.9], [x0 + 0.5, y - 0.9], [x0 + 0.15, y - 0.54]]
    return {"name": name, "tag": "Ground", "comment": comment, "components": [
        {"type": "TerrainFill", "points": outline, "fillSprite": f"themes/{T}/ground", "edgeSprite": f"themes/{T}/edge",
         "outlineWidth": 0.06},
        {"type": "EdgeCollider2D", "points": outline + [outline[0]]}]}


def swivel_bridge(name, x, y, plate_x, comment):
    """An 8-long swivel board standing upright on a pin in the middle of an 8-wide pit, too
    tall to jump; the plate before the pit lays it flat over the pit, and it stays down."""
    return [
        {"name": name, "prefab": "swivel", "position": [x, y - 0.2], "rotation": 90, "comment": comment,
         "components": [{"type": "BoxCollider2D", "size": [8.0, 0.4]},
                        {"type": "WoolSwivel2", "endPoint": [0, 0, 0], "moveBack": False}],
         "children": [{"name": "Art", "components": [{"type": "SpriteRenderer", "size": [8.0, 0.4]}]}]},
        {"name": name + "Plate", "prefab": "plate", "position": [plate_x, y],
         "components": [{"type": "SwitchCS", "lstObj": [name]}]},
    ]


def gf24():
    """The swivel bridges: a plate lays a standing board down over a pit. Walkers guard the
    far sides; a spring pad up to a ledge of coins off the way; a heart before the spikes."""
    top = wall_start(T) + [[18.0, 0.0]]
    top2 = [[26.0, 0.0], [44.0, 0.0], [44.02, 1.2], [56.0, 1.2]]
    top3 = [[64.0, 1.2], [84.0, 1.2], [84.02, 0.0], [98.0, 0.0]]
    top4 = [[106.0, 0.0], [132.0, 0.0], [132.02, 12.0], [140.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Tree1", "themes/GrassField/prop_a", -3.0, 0.0, size=2.6),
              *coins("CoinA", 5.0, 1.0, 4, 1.0),
              *swivel_bridge("Bridge1", 22.0, 0.0, 11.0, "Stands in the first pit until the plate lays it down."),
              enemy("Walker1", 32.0, 0.0, T, look=0, speed=0.9, eyes=False),
              thing("Spring1", "bouncepad", 37.0, 0.0),
              ledge("Ledge1", 39.0, 45.0, 5.0, "Coins off the way, up from the spring pad."),
              *coins("CoinL", 40.0, 5.55, 5, 1.0),
              {"name": "Check1", "prefab": "checkpoint", "position": [47.0, 1.2]},
              *swivel_bridge("Bridge2", 60.0, 1.2, 51.0, "The second pit, a step higher."),
              enemy("Walker2", 72.0, 1.2, T, look=1, speed=1.0, eyes=False),
              *coins("CoinB", 66.0, 3.6, 6, 1.2, arc=0.8),
              thing("Spikes1", "spikes", 79.0, 1.2),
              thing("Heart1", "heart", 88.0, 0.6),
              *swivel_bridge("Bridge3", 102.0, 0.0, 92.0, "The last pit: a chaser waits beyond it."),
              enemy("Chaser3", 116.0, 0.0, T, look=0, speed=1.2),
              bomb("Bomb1", 122.0, 0.0, T, speed=0.5),
              *coins("CoinC", 108.0, 2.8, 5, 1.2, arc=0.6),
              prop("Flowers1", "themes/GrassField/prop_b", 112.0, 0.0, order=-22, size=1.4),
              sign("SignExit", "sign_exit", 126.0, 0.0)]
    return level(T, 24, "Level 25: swivel bridges. A long board stands on its pin in each pit; roll over the plate before "
                 "it and it swings down flat to bridge the pit. Walkers wait on the far sides, a spring pad throws the ball "
                 "up to a ledge of coins, a heart before the spikes and a chaser with a bomb at the end.",
                 [island("Ground1", top, T), island("Ground2", top2, T), island("Ground3", top3, T),
                  island("Ground4", top4, T)], things, 128.0, 0.0, 140.0)


def river(name, x0, x1, surface=-0.5, depth=6.0):
    """A river between two banks (x0 to x1), its surface `surface`; the ball sinks in it and
    the bottom takes it."""
    mid, width = (x0 + x1) / 2, x1 - x0
    return [
        {"name": name, "prefab": "water", "position": [mid, surface - depth / 2],
         "components": [{"type": "BoxCollider2D", "size": [width, depth]},
                        {"type": "BuoyancyEffector2D", "surfaceLevel": surface}],
         "children": [{"name": "Body", "position": [0, -12.0], "components": [{"type": "SpriteRenderer", "size": [width, 30.0]}]},
                      {"name": "Surface", "position": [0, depth / 2], "components": [{"type": "SpriteRenderer", "size": [width, 0.5]}]}]},
        {"name": name + "Bottom", "prefab": "fallzone", "comment": "The river bed: a ball that sinks this far is lost.",
         "position": [mid, surface - 4.0], "components": [{"type": "BoxCollider2D", "size": [width, 1.0]}]},
    ]


def gf25():
    """The raft under fire: a gun on the far bank shoots over the river while the raft
    carries the ball; a hop over each bullet (the raft waits for the ball to land). Before
    it, a mushroom up to a ledge with a help-ball cage; after it, walkers and a bomb."""
    top = wall_start(T) + [[20.0, 0.0], [20.02, 1.0], [32.0, 1.0]]
    top2 = [[62.0, 0.0], [96.0, 0.0], [96.02, 1.4], [118.0, 1.4], [118.02, 12.0], [126.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Tree1", "themes/GrassField/prop_a", -3.0, 0.0, size=2.6),
              enemy("Walker1", 12.0, 0.0, T, look=1, speed=0.9, eyes=False),
              *coins("CoinA", 6.0, 2.6, 5, 1.0, arc=0.6),
              thing("Mushroom1", "mushroom", 17.0, 0.0),
              ledge("Ledge1", 18.0, 26.0, 6.0, "Up from the mushroom: the cage and coins."),
              {"name": "BoxHelp", "prefab": "boxhelp", "position": [22.5, 6.0],
               "components": [{"type": "BoxHelp", "idBall": "Ball_15"}]},
              *coins("CoinL", 19.0, 6.55, 3, 1.0),
              thing("Heart1", "heart", 28.5, 1.6),
              sign("SignDanger", "sign_danger", 30.5, 1.0),
              *river("River", 32.0, 62.0),
              {"name": "FarBank", "tag": "Bound", "comment": "The raft stops when it reaches the far bank.",
               "position": [61.6, -0.6], "components": [{"type": "Rigidbody2D", "gravityScale": 0.0, "mass": 1000.0, "freezeRotation": True},
                                                        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.8, 1.0]}]},
              {"name": "Raft", "prefab": "raft", "position": [34.3, -0.4]},
              *coins("CoinR", 42.0, 2.6, 6, 2.5),
              {"name": "Gun1", "prefab": "gun", "position": [70.0, 0.0], "scale": [-1, 1],
               "comment": "Fires left over the river at the raft's height.",
               "components": [{"type": "GunCS", "timeNextTurn": 2.0}],
               "children": [{"name": "Target", "position": [26.0, 0.5]}]},
              {"name": "Check1", "prefab": "checkpoint", "position": [66.0, 0.0]},
              enemy("Walker2", 80.0, 0.0, T, look=0, speed=1.0, eyes=False),
              bomb("Bomb1", 90.0, 0.0, T, speed=0.6),
              *coins("CoinB", 82.0, 3.2, 6, 1.2, arc=0.8),
              enemy("Chaser3", 106.0, 1.4, T, look=1, speed=1.2),
              prop("Flowers1", "themes/GrassField/prop_b", 100.0, 1.4, order=-22, size=1.4),
              sign("SignExit", "sign_exit", 110.0, 1.4)]
    return level(T, 25, "Level 26: the raft under fire. A gun on the far bank shoots over the river: hop each bullet while "
                 "the raft carries the ball (it waits while the ball is in the air). Before the river a mushroom throws the "
                 "ball up to a caged friend; a heart at the landing; walkers, a bomb and a chaser after it.",
                 [island("Ground1", top, T), island("Ground2", top2, T)], things, 114.0, 1.4, 126.0)


def gf26():
    """Cracked planks with company: a chaser runs after the ball from the start and follows
    it onto the planks, which drop under both. Then a crusher, a beam under a ledge, a second
    plank bridge with a bomb waiting beyond, and a gun by the gate."""
    top = [[-14.0, 14.0], [-9.0, 14.0], [-8.98, 0.0], [24.0, 0.0]]
    top2 = [[39.0, 0.0], [70.0, 0.0]]
    top3 = [[82.0, 0.0], [122.0, 0.0], [122.02, 12.0], [130.0, 12.0]]
    planks1 = [{"name": f"Crack{i + 1}", "prefab": "plank_drop", "position": [25.5 + 3.0 * i, -0.2]} for i in range(5)]
    planks2 = [{"name": f"Crack{i + 6}", "prefab": "plank_drop", "position": [71.5 + 3.0 * i, -0.2]} for i in range(4)]
    things = [enemy("Chaser1", -6.0, 0.0, T, look=0, speed=1.6),
              sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Tree1", "themes/GrassField/prop_a", 7.0, 0.0, size=2.6),
              *coins("CoinA", 10.0, 0.55, 6, 1.2),
              sign("SignGap", "sign_gap", 21.5, 0.0),
              *planks1,
              *coins("CoinB", 26.0, 2.4, 5, 2.8, arc=0.6),
              {"name": "Check1", "prefab": "checkpoint", "position": [42.0, 0.0]},
              thing("Crusher1", "crusher", 49.0, 0.0, components=[{"type": "stamping", "timeMoveTop": 1.0}]),
              *coins("CoinC", 46.0, 0.55, 2, 6.0),
              {"name": "Laser1", "prefab": "laser", "position": [59.0, 0.0], "comment": "Its beam fills the space under Ledge1."},
              ledge("Ledge1", 56.0, 62.0, 2.5, "Over the beam."),
              *coins("CoinD", 57.5, 3.05, 3, 1.5),
              thing("Heart1", "heart", 66.5, 0.6),
              *planks2,
              bomb("Bomb1", 88.0, 0.0, T, speed=0.5),
              enemy("Walker2", 96.0, 0.0, T, look=1, speed=1.0, eyes=False),
              *coins("CoinE", 84.0, 3.6, 6, 1.4, arc=1.0),
              {"name": "Gun1", "prefab": "gun", "position": [108.0, 0.0], "scale": [-1, 1],
               "comment": "Fires left along the ground at the ball coming off the planks.",
               "components": [{"type": "GunCS", "timeNextTurn": 1.8}],
               "children": [{"name": "Target", "position": [14.0, 0.5]}]},
              prop("Flowers1", "themes/GrassField/prop_b", 104.0, 0.0, order=-22, size=1.4),
              sign("SignExit", "sign_exit", 113.0, 0.0)]
    return level(T, 26, "Level 27: cracked planks with company. A chaser runs after the ball from the start and follows it "
                 "onto the planks, which drop under both: keep rolling. A crusher, a beam under a ledge, a heart, a second "
                 "plank bridge with a bomb beyond it and a gun before the gate.",
                 [island("Ground1", top, T), island("Ground2", top2, T), island("Ground3", top3, T)], things, 117.0, 0.0, 130.0)


def saw_rising(name, x, time, comment):
    """A saw that rises out of a pit to 1.6 above its rim and sinks back, every `time` s."""
    return {"name": name, "prefab": "saw", "position": [x, -2.4], "comment": comment,
            "components": [{"type": "Sawblade", "time": time}],
            "children": [{"name": "End", "position": [0, 4]},
                         {"name": "Rail", "components": [{"type": "LineRenderer", "points": [[0, 0], [0, 4]]}]}]}


def gf27():
    """The car through the saws: the car with a plate on its deck runs over a long pit while
    saws rise out of it across its way. Rolling back off the plate stops the car, so the ball
    can wait for a saw to sink. Walkers and a spring pad beyond."""
    top = wall_start(T) + [[20.0, 0.0]]
    top2 = [[56.0, 0.0], [78.0, 0.0], [78.02, 1.5], [104.0, 1.5], [104.02, 12.0], [112.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Tree1", "themes/GrassField/prop_a", -3.0, 0.0, size=2.6),
              enemy("Walker1", 10.0, 0.0, T, look=0, speed=0.8, eyes=False),
              *coins("CoinA", 6.0, 2.8, 5, 1.1, arc=0.6),
              thing("Heart1", "heart", 17.0, 0.6),
              {"name": "Rail", "comment": "The track the car runs along over the pit (drawn only: the car is driven).",
               "components": [{"type": "LineRenderer", "points": [[20.0, -1.2], [56.0, -1.2]], "width": 0.16,
                               "color": "#6b4423", "useWorldSpace": False, "sortingOrder": -7}]},
              {"name": "Car", "prefab": "car", "comment": "The plate on its deck drives it while the ball is on it; it stops when the ball hops off.",
               "children": [{"name": "Chassis", "position": [22.05, -0.3], "children": [
                   {"name": "Plate", "prefab": "plate", "position": [0.6, 0.3], "components": [{"type": "SwitchCS", "lstObj": ["Car"]}]},
                   {"name": "Post", "comment": "Keeps the ball on the deck while right is held.", "position": [1.85, 0.6],
                    "components": [{"type": "BoxCollider2D", "size": [0.3, 0.7]},
                                   {"type": "SpriteRenderer", "sprite": "mechanisms/plank", "size": [0.3, 0.7], "sortingOrder": -3}]},
                   {"name": "PostBack", "comment": "Lets the ball roll back off the plate (the car waits) without falling off.",
                    "position": [-1.85, 0.6],
                    "components": [{"type": "BoxCollider2D", "size": [0.3, 0.7]},
                                   {"type": "SpriteRenderer", "sprite": "mechanisms/plank", "size": [0.3, 0.7], "sortingOrder": -3}]}]}]},
              saw_rising("Saw1", 32.0, 1.4, "The first saw: slow."),
              saw_rising("Saw2", 44.0, 1.1, "The second, quicker."),
              *coins("CoinB", 28.0, 3.2, 3, 8.0),
              {"name": "Buffer", "comment": "Stops the car at the far bank.", "position": [55.8, -0.3],
               "components": [{"type": "Rigidbody2D", "mass": 1000.0, "gravityScale": 0.0, "freezeRotation": True},
                              {"type": "BoxCollider2D", "size": [0.4, 0.6]}, {"type": "StopCar"}]},
              {"name": "Check1", "prefab": "checkpoint", "position": [60.0, 0.0]},
              enemy("Walker2", 68.0, 0.0, T, look=1, speed=1.0, eyes=False),
              thing("Spring1", "bouncepad", 74.0, 0.0),
              *coins("CoinC", 75.5, 5.6, 5, 1.0, arc=0.8),
              enemy("Chaser3", 88.0, 1.5, T, look=0, speed=1.3),
              bomb("Bomb1", 94.0, 1.5, T, speed=0.5),
              prop("Flowers1", "themes/GrassField/prop_b", 84.0, 1.5, order=-22, size=1.4),
              sign("SignExit", "sign_exit", 96.0, 1.5)]
    return level(T, 27, "Level 28: the car through the saws. The car with a plate on its deck runs over a long pit while saws "
                 "rise out of it across its way; roll back off the plate and the car waits, so let each saw sink before "
                 "rolling on. A heart before the ride; walkers, a spring pad to coins, a chaser and a bomb after it.",
                 [island("Ground1", top, T), island("Ground2", top2, T)], things, 100.0, 1.5, 112.0)


SLOPE, HANG = 0.08, 4.0  # the rope car's cable fall per unit, and its cabin's hang below the pulleys


def ropeway(xe, g, length):
    """A rope car leaving the ledge that ends at (xe, g), its cable `length` long; returns
    the things and where the landing bank must start and stand."""
    cx, floor = xe + 2.2, g - 0.9
    x0 = xe - 0.2
    y0 = floor + HANG - 0.3 + SLOPE * (cx - x0)
    x1 = x0 + length

    def cy(x):
        return round(y0 - SLOPE * (x - x0), 3)

    bx = x1 - 0.5
    stop = bx - 1.05
    land_y = round(cy(stop) + 0.3 - HANG + 0.7, 1)
    things = [
        {"name": "Cable", "tag": "Ground", "comment": "What the pulleys run on: a straight fall of 0.08 per unit.", "components": [
            {"type": "EdgeCollider2D", "points": [[x0, cy(x0)], [x1, cy(x1)]]},
            {"type": "LineRenderer", "points": [[x0, cy(x0)], [x1, cy(x1)]], "width": 0.09, "color": "#3a3f4a",
             "useWorldSpace": False, "sortingOrder": 1}]},
        {"name": "MastNear", "position": [xe - 0.5, g], "components": [
            {"type": "SpriteRenderer", "sprite": "mechanisms/cable_post", "pivot": [0.5, 0.0],
             "size": [0.6, round(cy(xe - 0.5) + 0.25 - g, 3)], "sortingOrder": -6}]},
        {"name": "MastFar", "position": [x1 + 0.3, land_y], "components": [
            {"type": "SpriteRenderer", "sprite": "mechanisms/cable_post", "pivot": [0.5, 0.0],
             "size": [0.6, round(cy(x1 + 0.3) + 0.25 - land_y, 3)], "sortingOrder": -6}]},
        {"name": "RopeCar", "prefab": "ropecar", "position": [cx, floor],
         "comment": "Waits at the near mast with its floor 0.9 below the ledge.",
         "children": [{"name": n, "position": [dx, round(cy(cx + dx) + 0.3 * (1 + SLOPE * SLOPE) ** 0.5 - floor, 3)]}
                      for n, dx in (("WheelR", 0.6), ("WheelL", -0.6))]},
        {"name": "Buffer", "comment": "The far end of the cable: it stops the rope car (StopCar).",
         "position": [bx, round(cy(bx) + 0.4, 3)], "components": [
             {"type": "BoxCollider2D", "size": [0.3, 0.8]},
             {"type": "SpriteRenderer", "sprite": "mechanisms/plank", "size": [0.3, 0.8], "sortingOrder": 1},
             {"type": "StopCar"}]},
    ]
    return things, round(bx + 0.9, 2), land_y


def gf28():
    """Everything on the way to the third boss: down into the valley by rope car, over the
    river on the raft under a gun, then a swivel bridge and a crowd before the gate."""
    rope, bank_x, bank_y = ropeway(18.0, 0.0, 32.0)
    g = bank_y
    top = wall_start(T) + [[18.0, 0.0]]
    top2 = [[bank_x, g], [58.0, g]]
    top3 = [[84.0, g], [100.0, g]]
    top4 = [[108.0, g], [122.0, g], [122.02, g + 1.2], [140.0, g + 1.2], [140.02, 12.0], [148.0, 12.0]]
    things = [sign("SignRight", "sign_right", 2.5, 0.0),
              prop("Tree1", "themes/GrassField/prop_a", -3.0, 0.0, size=2.6),
              enemy("Walker1", 9.0, 0.0, T, look=1, speed=0.8, eyes=False),
              *coins("CoinA", 5.0, 2.6, 5, 1.1, arc=0.6),
              *rope,
              *[{"name": f"CoinRope{i + 1}", "prefab": "coin",
                 "position": [x, round(rope[3]["position"][1] - SLOPE * (x - 20.2) + 1.9, 2)]} for i, x in enumerate((28.0, 31.0, 34.0))],
              {"name": "Check1", "prefab": "checkpoint", "position": [bank_x + 2.5, g]},
              thing("Heart1", "heart", 55.5, g + 0.6),
              *river("River", 58.0, 84.0, surface=g - 0.5),
              {"name": "FarBank", "tag": "Bound", "comment": "The raft stops when it reaches the far bank.",
               "position": [83.6, g - 0.6], "components": [{"type": "Rigidbody2D", "gravityScale": 0.0, "mass": 1000.0, "freezeRotation": True},
                                                         {"type": "BoxCollider2D", "isTrigger": True, "size": [0.8, 1.0]}]},
              {"name": "Raft", "prefab": "raft", "position": [60.3, g - 0.4]},
              *coins("CoinR", 64.0, g + 2.8, 5, 4.0),
              {"name": "Gun1", "prefab": "gun", "position": [92.0, g], "scale": [-1, 1],
               "comment": "Fires left over the river at the raft's height.",
               "components": [{"type": "GunCS", "timeNextTurn": 2.2}],
               "children": [{"name": "Target", "position": [26.0, 0.5]}]},
              *swivel_bridge("Bridge1", 104.0, g, 96.5, "The last pit: its plate is just past the gun."),
              enemy("Chaser2", 116.0, g, T, look=0, speed=1.3),
              bomb("Bomb1", 128.0, g + 1.2, T, speed=0.5),
              enemy("Walker3", 134.0, g + 1.2, T, look=1, speed=1.0, eyes=False),
              *coins("CoinE", 110.0, g + 2.6, 6, 1.3, arc=0.8),
              prop("Flowers1", "themes/GrassField/prop_b", 124.0, g + 1.2, order=-22, size=1.4),
              sign("SignExit", "sign_exit", 132.0, g + 1.2)]
    return level(T, 28, "Level 29: the whole valley before the third boss. Down into it by rope car (a hop in the cabin reaches "
                 "the coins under the cable), over the river on the raft while a gun fires, over the swivel bridge past the "
                 "gun, then a chaser, a bomb and a walker before the gate.",
                 [island("Ground1", top, T), island("Ground2", top2, T), island("Ground3", top3, T),
                  island("Ground4", top4, T)], things, 137.0, round(g + 1.2, 2), 148.0)


def save(index, data):
    path = f"content/levels/GrassField/{index:02d}.json"
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    save(24, gf24())
    save(25, gf25())
    save(26, gf26())
    save(27, gf27())
    save(28, gf28())

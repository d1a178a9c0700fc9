#!/usr/bin/env python3
"""Writes the two deep-forest boss arenas: level 40 (global 39, Deep_Forest/09) with the
Glowbug and level 46 (global 45, Deep_Forest/15) with the Old Stump. Both arenas are built
round world x = 0: the coins of a beaten boss gather there, and the Glowbug's sweep keeps
the sign of the ball's side. Run from the repo root; then check the replays still win."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_enemy_levels import island, prop, sign, coins  # noqa: E402

T = "Deep_Forest"


def arena_ground(half, wall_top=14.0, outer=8.0):
    """Flat floor at y = 0 from -half to half, walled in by cliffs `wall_top` high."""
    top = [[-half - outer, wall_top], [-half - 0.02, wall_top], [-half, 0.0],
           [half, 0.0], [half + 0.02, wall_top], [half + outer, wall_top]]
    return island("Ground1", top, T)


def level(index, comment, children, right, gate_x):
    g = 30 + index
    return {"comment": comment, "name": f"Level_{g:02d}",
            "components": [{"type": "Map", "theme": T, "levelMap": index, "ball": "Ball", "gate": "Gate", "boss": "Boss",
                            "rightBoundary": right}],
            "children": [{"name": "Backdrop", "prefab": f"backdrops/{T}"}] + children + [
                {"name": "Gate", "prefab": "gate", "position": [gate_x, 0.0]},
                {"name": "FallZone", "prefab": "fallzone", "position": [0.0, -9.0],
                 "components": [{"type": "BoxCollider2D", "size": [right * 2 + 60, 6]}]}]}


def glowbug():
    half = 12.0
    things = [
        arena_ground(half),
        {"name": "Ball", "prefab": "ball", "position": [-10.0, 0.5]},
        # The mushroom corners: the sweep stops short of them, so a ball there is safe.
        prop("SafeLeft", "themes/Deep_Forest/prop_a", -10.9, 0.0, order=-24, size=1.4),
        prop("SafeRight", "themes/Deep_Forest/prop_a", 10.9, 0.0, order=-24, size=1.4),
        prop("StoneLeft", "themes/Deep_Forest/prop_b", -6.0, 0.0, order=-26, size=1.6),
        prop("StoneRight", "themes/Deep_Forest/prop_b", 5.0, 0.0, order=-26, size=1.4),
        *coins("Coin", -3.0, 0.55, 5, 1.5),
        {"name": "Boss", "prefab": "bosses/boss4", "position": [-2.5, 8.0],
         "components": [{"type": "Boss4", "appearPosition": [-2.5, 8.0]},
                        {"type": "BossAttack4", "maxPointLeft": [-half, 0.0], "maxPointRight": [half, 0.0]}]},
    ]
    return level(9, "Level 40: the Glowbug, the deep forest's first boss. It sinks over the arena and sweeps its "
                 "laser towards the ball's end, stopping short of the mushroom corner; then it dives at the ball "
                 "and crashes. Stunned on the ground with stars round its head, it can be stomped: three stomps "
                 "beat it.", things, half + 8.0, 8.5)


def old_stump():
    half = 13.0
    bound = 0.3
    things = [
        arena_ground(half),
        {"name": "Ball", "prefab": "ball", "position": [-9.0, 0.5]},
        {"name": "BoundLeft", "tag": "Bound", "comment": "Where the Old Stump turns and leaps; flush with the cliff.",
         "position": [-half + bound / 2, 3.0], "components": [{"type": "BoxCollider2D", "size": [bound, 6.0]}]},
        {"name": "BoundRight", "tag": "Bound", "comment": "Where the Old Stump turns and leaps; flush with the cliff.",
         "position": [half - bound / 2, 3.0], "components": [{"type": "BoxCollider2D", "size": [bound, 6.0]}]},
        {"name": "RainStart", "comment": "The left end of the pinecone row: warnings at this height, pinecones at twice it.",
         "position": [-10.5, 3.6]},
        {"name": "RainEnd", "comment": "The right end of the pinecone row.", "position": [10.5, 3.6]},
        prop("Shroom1", "themes/Deep_Forest/prop_a", -7.0, 0.0, order=-24, size=1.2),
        prop("Shroom2", "themes/Deep_Forest/prop_a", 6.5, 0.0, order=-24, size=1.3),
        prop("Stone1", "themes/Deep_Forest/prop_b", 0.5, 0.0, order=-26, size=1.6),
        *coins("Coin", -1.5, 0.55, 3, 1.5),
        {"name": "Boss", "prefab": "bosses/boss5", "position": [3.0, 6.0],
         "components": [{"type": "Boss5", "appearPosition": [3.0, 6.0]},
                        {"type": "EnemyMove", "moveLeft": False},
                        {"type": "BossAttack5", "start": "RainStart", "end": "RainEnd", "maxBullet": 8}]},
    ]
    return level(15, "Level 46: the Old Stump. It walks the arena and, at each end, leaps; its landing shakes "
                 "pinecones loose: red warnings light over some pairs of drop points, and two seconds later "
                 "their pinecones fall. Dodge them and stomp the stunned stump, three times.", things, half + 8.0, 9.0)


if __name__ == "__main__":
    for path, data in (("Deep_Forest/09", glowbug()), ("Deep_Forest/15", old_stump())):
        with open(f"content/levels/{path}.json", "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")

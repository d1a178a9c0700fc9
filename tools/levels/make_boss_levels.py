#!/usr/bin/env python3
"""Writes the grass field's boss levels: 09 (boss one, shown as level 10), 19 (boss two) and
29 (boss three, the last grass-field level). Each is an arena centred on x = 0 (where the
beaten boss's coins fall): a floor between two pillars tagged "Bound" (where the boss turns
and attacks), a step behind each pillar to climb it, the start behind the left pillar and
the exit gate behind the right one. Run from the repo root; then find the replays again."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_enemy_levels import coins, island, prop, sign  # noqa: E402

T = "GrassField"


def pillar(name, x0, x1, height, face):
    """A grassy pillar standing on the floor (the ball can wait on top), with a thin "Bound"
    board on its arena side (`face` is that side's x): a boss walking into it turns."""
    p = island(name, [[x0, height], [x1, height]], T, bottom=0.0)
    inward = 1.0 if face == x1 else -1.0
    p["children"].append({"name": "Bound", "tag": "Bound", "comment": "Where the boss turns and attacks.",
                          "position": [face + inward * 0.05, height / 2],
                          "components": [{"type": "BoxCollider2D", "size": [0.1, height]}]})
    return p


def arena(half, pillar_h, step_h, outer):
    """The floor from the left cliff to the right one, with a step behind each pillar."""
    return [[-outer - 4, 14.0], [-outer, 14.0], [-outer + 0.02, 0.0],
            [-half - 6, 0.0], [-half - 5.98, step_h], [-half - 2, step_h], [-half - 1.98, 0.0],
            [half + 2, 0.0], [half + 2.02, step_h], [half + 6, step_h], [half + 6.02, 0.0],
            [outer, 0.0], [outer + 0.02, 14.0], [outer + 4, 14.0]]


def boss_level(index, comment, boss, boss_fields, half, pillar_h, extra=(), outer=None):
    outer = outer if outer is not None else half + 10
    step_h = round(pillar_h / 2, 2)
    children = [{"name": "Backdrop", "prefab": f"backdrops/{T}"},
                island("Ground1", arena(half, pillar_h, step_h, outer), T),
                pillar("PillarLeft", -half - 2, -half, pillar_h, -half),
                pillar("PillarRight", half, half + 2, pillar_h, half),
                {"name": "Ball", "prefab": "ball", "position": [-half - 8, 0.5]},
                sign("SignRight", "sign_right", -half - 5 + 0.6, step_h),
                prop("Tree1", "themes/GrassField/prop_a", -outer + 2.2, 0.0, size=2.6),
                prop("Flowers1", "themes/GrassField/prop_b", half + 8.5, 0.0, order=-22, size=1.4),
                {"name": "Boss", "prefab": f"bosses/{boss}", "position": boss_fields["appearPosition"],
                 "components": [{"type": boss.capitalize() if boss != "boss1" else "Boss1", **boss_fields}]},
                *extra,
                {"name": "Gate", "prefab": "gate", "position": [half + 8.0, 0.0]},
                {"name": "FallZone", "prefab": "fallzone", "position": [0.0, -9.0],
                 "components": [{"type": "BoxCollider2D", "size": [2 * outer + 40, 6]}]}]
    return {"comment": comment, "name": f"Level_{index:02d}",
            "components": [{"type": "Map", "theme": T, "levelMap": index, "ball": "Ball", "gate": "Gate", "boss": "Boss",
                            "rightBoundary": outer + 4}],
            "children": children}


def gf09():
    return boss_level(9, "Level 10: the first boss, the horned brute. Wait on the left pillar: at a pillar the brute leaps, "
                         "crashes down and fires cannon balls along the ground (jump over them); then it stands dizzy with stars "
                         "round its head, and only then does a jump onto its head hurt it. Three hits beat it; its coins fall "
                         "in the middle and the gate opens behind the right pillar.",
                      "boss1", {"appearPosition": [-4.0, 7.0], "delayAppearTime": 2.5}, 12.0, 2.6,
                      extra=[*coins("CoinA", -16.8, 3.4, 3, 1.2, arc=0.4), *coins("CoinB", 14.6, 3.4, 3, 1.2, arc=0.4)])


def gf19():
    return boss_level(19, "Level 20: the second boss, the crowned toad. It hops all the time; after it turns at a pillar its "
                          "next landing leaves it dizzy, and only then does a jump onto its head hurt it. Wait on a pillar, drop "
                          "on it while it sees stars, and keep clear of its hops. Three hits beat it.",
                      "boss2", {"appearPosition": [-3.0, 7.0], "delayAppearTime": 2.5}, 11.0, 2.4,
                      extra=[*coins("CoinA", -15.8, 3.2, 3, 1.2, arc=0.4), *coins("CoinB", 13.6, 3.2, 3, 1.2, arc=0.4)])


def gf29():
    planks = []
    for i, x in enumerate((-5.0, 5.0)):
        planks.append({"name": f"Ledge{i + 1}", "comment": "A safe perch: the rolling boss passes under it.",
                       "position": [x, 2.65], "components": [
                           {"type": "BoxCollider2D", "size": [3.2, 0.3]},
                           {"type": "SpriteRenderer", "sprite": "mechanisms/plank", "size": [3.2, 0.45], "sortingOrder": 1}]})
    return boss_level(29, "Level 30: the third boss, the rolling armadillo, at the end of the grass field. Rolling, it hurts "
                          "even from above: stay on a pillar or a ledge while it passes. At a pillar it stands and blows its "
                          "horn, and a creep drops in beside it: stomp the creep, and the boss falls dizzy. Then jump on its "
                          "head. Three hits beat it.",
                      "boss3", {"appearPosition": [0.0, 7.0], "delayAppearTime": 2.5}, 12.0, 2.6,
                      extra=[*planks, *coins("CoinA", -6.2, 3.6, 3, 1.2, arc=0.3), *coins("CoinB", 3.8, 3.6, 3, 1.2, arc=0.3)])


if __name__ == "__main__":
    for name, make in (("09", gf09), ("19", gf19), ("29", gf29)):
        with open(f"content/levels/GrassField/{name}.json", "w") as f:
            json.dump(make(), f, indent=1)
            f.write("\n")

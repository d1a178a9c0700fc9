#!/usr/bin/env python3
"""Writes the backdrop prefab of each theme (content/prefabs/backdrops/<theme>.json) and a
showcase scene of each (content/scenes/themes/<theme>.json). Run from the repo root."""
import json, os

THEMES = ["GrassField", "Deep_Forest", "Undead_Graveyard", "Dark_Dungeon", "Ruin_City", "Factory"]
# Per theme: two enemy looks and the bomb look that suit it.
LOOKS = {"GrassField": ("sprout", "beetle", "bomb"), "Deep_Forest": ("moss", "shroom", "moss"),
         "Undead_Graveyard": ("ghoul", "wisp", "ghost"), "Dark_Dungeon": ("rock", "imp", "iron"),
         "Ruin_City": ("dust", "rat", "bomb"), "Factory": ("bot", "rust", "toxic")}
TILE = 24.0  # a layer picture's width (m)

def layer(name, theme, key, bottom, parallax, order):
    art = f"themes/{theme}/{key}"
    return {"name": name, "position": [0, bottom],
            "comment": f"Follows {parallax[0]:g} of the camera's sideways movement; a copy on each side, so it jumps a picture width to scroll on.",
            "components": [{"type": "SpriteRenderer", "sprite": art, "size": [TILE, 8], "pivot": [0.5, 0], "sortingOrder": order},
                           {"type": "ParallaxBackground", "parallaxPercent": parallax, "sizeImg": TILE}],
            "children": [{"name": "Left", "position": [-TILE, 0], "components": [{"type": "SpriteRenderer", "sprite": art, "size": [TILE, 8], "pivot": [0.5, 0], "sortingOrder": order}]},
                         {"name": "Right", "position": [TILE, 0], "components": [{"type": "SpriteRenderer", "sprite": art, "size": [TILE, 8], "pivot": [0.5, 0], "sortingOrder": order}]}]}

def backdrop(theme):
    return {"comment": f"The {theme} backdrop: the sky moves with the camera; the far, middle and near layers follow less of it the farther they are. Place it at the level's origin.",
            "name": "Backdrop",
            "children": [
                {"name": "Sky", "position": [0, 3],
                 "components": [{"type": "SpriteRenderer", "sprite": f"themes/{theme}/sky", "size": [44, 26], "sortingOrder": -100},
                                {"type": "ParallaxBackground", "parallaxPercent": [1, 1], "sizeImg": 1000}]},
                layer("Far", theme, "far", -0.5, [0.85, 0.9], -97),
                layer("Middle", theme, "middle", -1.5, [0.6, 0.75], -94),
                layer("Near", theme, "near", -3.0, [0.3, 0.5], -91)]}

def showcase(theme, index):
    a, b, bomb = LOOKS[theme]
    ground = [[-30, 0], [-6, 0], [-3, 1], [3, 1], [6, 0], [30, 0], [30, -12], [-30, -12]]
    return {"comment": f"A showcase of the {theme} look: its backdrop, ground, props and enemies (rollquest --scene theme_{theme}).",
            "name": f"Theme_{theme}",
            "children": [
                {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2.6],
                 "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000000"}]},
                {"name": "Backdrop", "prefab": f"backdrops/{theme}"},
                {"name": "Ground", "tag": "Ground",
                 "components": [{"type": "EdgeCollider2D", "points": ground[:6]},
                                {"type": "TerrainFill", "points": ground, "fillSprite": f"themes/{theme}/ground", "edgeSprite": f"themes/{theme}/edge",
                                 "outlineWidth": 0.06}]},
                {"name": "PropA", "position": [-6.5, -0.05], "components": [{"type": "SpriteRenderer", "sprite": f"themes/{theme}/prop_a", "size": [2.2, 0], "pivot": [0.5, 0], "sortingOrder": -25}]},
                {"name": "PropA2", "position": [7.2, -0.05], "scale": 0.8, "components": [{"type": "SpriteRenderer", "sprite": f"themes/{theme}/prop_a", "size": [2.2, 0], "pivot": [0.5, 0], "sortingOrder": -25}]},
                {"name": "PropB", "position": [4.2, -0.05], "components": [{"type": "SpriteRenderer", "sprite": f"themes/{theme}/prop_b", "size": [1.6, 0], "pivot": [0.5, 0], "sortingOrder": -24}]},
                {"name": "EnemyA", "prefab": "enemy", "position": [-8.4, 0.42],
                 "children": [{"name": "Look", "components": [{"type": "SkeletonAnimation", "initialSkinName": a}]}]},
                {"name": "EnemyB", "prefab": "enemy", "position": [1.2, 1.42],
                 "children": [{"name": "Look", "components": [{"type": "SkeletonAnimation", "initialSkinName": b}]}]},
                {"name": "Bomb", "prefab": "enemy_boom", "position": [5.6, 0.45],
                 "children": [{"name": "Look", "components": [{"type": "SkeletonAnimation", "initialSkinName": bomb}]}]},
                {"name": "Coin1", "prefab": "coin", "position": [-1.2, 3.2]},
                {"name": "Coin2", "prefab": "coin", "position": [0, 3.6]},
                {"name": "Coin3", "prefab": "coin", "position": [1.2, 3.2]},
            ]}

if __name__ == "__main__":
    os.makedirs("content/prefabs/backdrops", exist_ok=True)
    os.makedirs("content/scenes/themes", exist_ok=True)
    for i, theme in enumerate(THEMES):
        with open(f"content/prefabs/backdrops/{theme}.json", "w") as f:
            json.dump(backdrop(theme), f, indent=1)
            f.write("\n")
        with open(f"content/scenes/themes/{theme}.json", "w") as f:
            json.dump(showcase(theme, i), f, indent=1)
            f.write("\n")

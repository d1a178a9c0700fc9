"""Small helpers that write grass-field level files in the house layout: backdrop, decor,
ground with tiled fill pieces and a plain backing, floating platforms, the fall-out zone.

A level script builds a Level, adds pieces, and saves it:

    lv = Level(10, "Level 11: spikes and saws. ...", right=128)
    lv.ground("Ground1", [(-40, 6), (-30, 6), (-30, 0), (30, 0)], "Start.")
    lv.add({"name": "Spikes1", "prefab": "spikes", "position": [12, 0]})
    lv.save()
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BOTTOM = -60.0
PIECE = 12.0  # length of one tiled fill piece along the ground


def r(v):
    return round(v, 3)


class Level:
    def __init__(self, index, comment, right, gate_x, gate_y=0.0, ball=(0.0, 0.5), left=-52.0):
        self.index = index
        self.comment = comment
        self.right = right
        self.left = left
        self.children = []
        self.decor = []
        self.grounds = []
        self.things = []
        self.gate = (gate_x, gate_y)
        self.ball = ball
        self.counts = {}

    def name(self, base):
        self.counts[base] = self.counts.get(base, 0) + 1
        return f"{base}{self.counts[base]}"

    # ---- ground -------------------------------------------------------------------------
    def ground(self, name, top, comment):
        """`top`: the surface from left to right as (x, y) points; a vertical step is two
        points with the same x (nudged 0.02 apart). The outline closes down to BOTTOM."""
        pts = []
        for i, (x, y) in enumerate(top):
            if pts and abs(x - pts[-1][0]) < 1e-6:
                x = pts[-1][0] + 0.02
            pts.append((r(x), r(y)))
        x0, x1 = pts[0][0], pts[-1][0]
        outline = pts + [(x1, BOTTOM), (x0, BOTTOM)]
        collider = [list(p) for p in outline] + [list(outline[0])]
        children = [{
            "name": "Backing",
            "comment": "Plain dirt under the tiled pieces, so no seam between them shows through.",
            "components": [{"type": "TerrainFill", "points": [list(p) for p in outline], "fillSprite": "",
                            "tileSize": [0, 0], "fillColor": "#b07a4a", "edgeSprite": "", "outlineWidth": 0,
                            "sortingOrder": -1}]}]
        # Fill pieces: cut the surface every PIECE units (along x) at points of the surface.
        cuts = [x0]
        nxt = x0 + PIECE
        while nxt < x1 - 1.0:
            cuts.append(nxt)
            nxt += PIECE
        cuts.append(x1)

        def y_at(x):
            for (ax, ay), (bx, by) in zip(pts, pts[1:]):
                if ax <= x <= bx and bx > ax:
                    return ay + (by - ay) * (x - ax) / (bx - ax)
            return pts[-1][1]

        for k, (a, b) in enumerate(zip(cuts, cuts[1:])):
            poly = [(r(a), r(y_at(a)))] + [p for p in pts if a < p[0] < b] + [(r(b), r(y_at(b)))]
            poly += [(r(b), BOTTOM), (r(a), BOTTOM)]
            children.append({"name": f"Fill{k + 1}",
                             "components": [{"type": "TerrainFill", "points": [list(p) for p in poly], "outlineWidth": 0}]})
        # Outlines of the steep sides.
        sides = [[(x0, BOTTOM), pts[0]]]
        for a, b in zip(pts, pts[1:]):
            if abs(b[0] - a[0]) < 0.05 and abs(b[1] - a[1]) > 0.1:
                sides.append([a, b])
        sides.append([pts[-1], (x1, BOTTOM)])
        for k, (a, b) in enumerate(sides):
            children.append({"name": f"Side{k + 1}", "components": [{
                "type": "LineRenderer", "useWorldSpace": False, "width": 0.07, "color": "#462d1ec8",
                "sortingOrder": 1, "points": [list(a), list(b)]}]})
        self.grounds.append({"name": name, "tag": "Ground", "comment": comment,
                             "components": [{"type": "EdgeCollider2D", "points": collider}], "children": children})

    def platform(self, name, x0, x1, y, comment):
        outline = [(x0, y), (x1, y), (x1 - 0.15, y - 0.54), (x1 - 0.5, y - 0.9), (x0 + 0.5, y - 0.9), (x0 + 0.15, y - 0.54)]
        outline = [(r(a), r(b)) for a, b in outline]
        self.grounds.append({"name": name, "tag": "Ground", "comment": comment, "components": [
            {"type": "TerrainFill", "points": [list(p) for p in outline]},
            {"type": "EdgeCollider2D", "points": [list(p) for p in outline] + [list(outline[0])]}]})

    # ---- things -------------------------------------------------------------------------
    def add(self, obj):
        self.things.append(obj)
        return obj

    def prefab(self, base, prefab, x, y, **extra):
        obj = {"name": self.name(base), "prefab": prefab, "position": [r(x), r(y)]}
        obj.update(extra)
        return self.add(obj)

    def coins(self, points):
        for x, y in points:
            self.prefab("Coin", "coin", x, y)

    def sprite(self, base, art, x, y, order, scale=None, flip=False):
        obj = {"name": self.name(base), "position": [r(x), r(y)],
               "components": [{"type": "SpriteRenderer", "sprite": art, "pivot": [0.5, 0.0], "sortingOrder": order}]}
        if scale:
            obj["scale"] = scale
        if flip:
            obj["components"][0]["flipX"] = True
        self.decor.append(obj)

    def tree(self, x, y, scale=None, flip=False):
        self.sprite("Tree", "levels/tree", x, y - 0.13, -30, scale, flip)

    def bush(self, x, y, scale=None):
        self.sprite("Bush", "levels/bush", x, y - 0.12, -24, scale)

    def flowers(self, x, y):
        self.sprite("Flowers", "levels/flowers", x, y - 0.08, -22)

    def sign(self, kind, x, y):
        self.sprite(f"Sign_{kind}", f"levels/sign_{kind}", x, y - 0.1, -18)

    # ---- backdrop -----------------------------------------------------------------------
    def backdrop(self):
        left, right = self.left, self.right + 40
        mid = (left + right) / 2
        width = right - left
        kids = [{"name": "Sky", "position": [r(mid), -30.0], "components": [{"type": "SpriteRenderer", "sprite": "sky",
                 "pivot": [0.5, 0.0], "sortingOrder": -100, "size": [r(width), 50.0]}]},
                {"name": "Sun", "position": [9.0, 5.6], "scale": 1.4, "components": [{"type": "SpriteRenderer",
                 "sprite": "levels/sun", "pivot": [0.5, 0.5], "sortingOrder": -98}]}]
        heights = [4.2, 5.6, 7.0, 4.9, 6.3]
        scales = [0.8, 1.0, 1.2, 1.4, 0.8, 1.0]
        x, k = left + 4, 0
        while x < right:
            c = {"name": f"Cloud{k + 1}", "position": [r(x), heights[k % 5]],
                 "components": [{"type": "SpriteRenderer", "sprite": "cloud", "pivot": [0.5, 0.5], "sortingOrder": -96}]}
            if scales[k % 6] != 1.0:
                c["scale"] = scales[k % 6]
            kids.append(c)
            x += 9 + 7 * ((k * 37) % 5) / 4
            k += 1
        x, k = left - 6, 0
        while x < right + 10:
            kids.append({"name": f"Hills{k + 1}", "position": [r(x), -2.0], "scale": 1.8, "components": [
                {"type": "SpriteRenderer", "sprite": "levels/far_hills", "pivot": [0.5, 0.0], "sortingOrder": -90}]})
            x += 21.55
            k += 1
        kids.append({"name": "Valley", "position": [r(mid), -1.8], "components": [{"type": "SpriteRenderer",
                     "sprite": "levels/valley", "pivot": [0.5, 1.0], "sortingOrder": -91, "size": [r(width), 90.0]}]})
        return {"name": "Backdrop", "comment": "Sky, sun, clouds and distant hills behind the level.", "children": kids}

    def save(self):
        gx, gy = self.gate
        width = self.right + 40 - self.left
        root = {
            "comment": self.comment,
            "name": f"Level_{self.index:02d}",
            "components": [{"type": "Map", "theme": "GrassField", "levelMap": self.index, "ball": "Ball",
                            "gate": "Gate", "rightBoundary": float(self.right)}],
            "children": [self.backdrop(),
                         {"name": "Decor", "comment": "Trees, bushes, flowers and signs: pictures only, nothing to touch.",
                          "children": self.decor}]
            + self.grounds + self.things + [
                {"name": "Ball", "prefab": "ball", "position": list(self.ball)},
                {"name": "Gate", "prefab": "gate", "position": [gx, gy]},
                {"name": "FallZone", "prefab": "fallzone", "position": [r(self.left + width / 2), -9.0],
                 "components": [{"type": "BoxCollider2D", "size": [r(width + 20), 6]}]}]}
        path = os.path.join(ROOT, "content", "levels", "GrassField", f"{self.index:02d}.json")
        with open(path, "w") as f:
            json.dump(root, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))

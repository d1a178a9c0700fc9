#!/usr/bin/env python3
"""Writes the grass-field levels 6 to 9 (files 05-08), the ones that teach switches, lifts and
boards, from the layouts below: ground outlines with their fills cut into pieces, the backdrop,
decor, the devices from their prefabs and their links.

    python3 tools/levels/switch_levels.py            # writes content/levels/GrassField/05-08.json

Edit a layout here and run it again rather than editing the level files by hand.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "levels", "GrassField")
BOTTOM = -60.0
PIECE = 12.0


def r(v):
    return round(v, 3)


def sprite(name, art, pos, order, scale=None, pivot=(0.5, 0.0), size=None):
    c = {"type": "SpriteRenderer", "sprite": art, "pivot": list(pivot), "sortingOrder": order}
    if size:
        c["size"] = list(size)
    o = {"name": name, "position": [r(pos[0]), r(pos[1])], "components": [c]}
    if scale:
        o["scale"] = scale
    return o


def backdrop(x0, x1):
    mid = (x0 + x1) / 2
    width = x1 - x0 + 60
    kids = [
        {"name": "Sky", "position": [r(mid), -30.0], "components": [
            {"type": "SpriteRenderer", "sprite": "sky", "pivot": [0.5, 0.0], "sortingOrder": -100, "size": [r(width), 50.0]}]},
        sprite("Sun", "levels/sun", (x0 + 30, 5.6), -98, 1.4, (0.5, 0.5)),
    ]
    scales = [0.8, 1.0, 1.2, 1.4]
    heights = [4.2, 5.6, 7.0, 4.9, 6.3]
    x, i = x0 - 20, 0
    while x < x1 + 20:
        kids.append(sprite(f"Cloud{i + 1}", "cloud", (x, heights[i % 5]), -96, scales[i % 4], (0.5, 0.5)))
        x += 11 + (i * 7) % 9
        i += 1
    x, i = x0 - 28, 0
    while x < x1 + 30:
        kids.append(sprite(f"Hills{i + 1}", "levels/far_hills", (x, -2.0), -90, 1.8))
        x += 21.55
        i += 1
    kids.append({"name": "Valley", "position": [r(mid), -1.8], "components": [
        {"type": "SpriteRenderer", "sprite": "levels/valley", "pivot": [1 / 2, 1.0], "sortingOrder": -91, "size": [r(width), 90.0]}]})
    return {"name": "Backdrop", "comment": "Sky, sun, clouds and distant hills behind the level.", "children": kids}


def top_y(top, x):
    for (ax, ay), (bx, by) in zip(top, top[1:]):
        if ax <= x <= bx and bx > ax:
            return ay + (by - ay) * (x - ax) / (bx - ax)
    return top[-1][1]


def distinct(points):
    """The outline without a point repeated right after itself: a filled outline must not fold
    back on itself, and a repeated corner reads as a zero-length edge that touches its neighbours."""
    out = []
    for p in points:
        if not out or p != out[-1]:
            out.append(p)
    if len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out


def ground(name, top, comment, floating=None):
    """A stretch of ground whose surface runs along `top` (left to right); it reaches down to
    BOTTOM, or for a floating slab down to the height `floating`."""
    low = BOTTOM if floating is None else floating
    outline = [list(map(r, p)) for p in top] + [[r(top[-1][0]), low], [r(top[0][0]), low]]
    kids = [{"name": "Backing", "comment": "Plain dirt under the tiled pieces, so no seam between them shows through.",
             "components": [{"type": "TerrainFill", "points": distinct(outline), "fillSprite": "", "tileSize": [0, 0],
                             "fillColor": "#b07a4a", "edgeSprite": "", "outlineWidth": 0, "sortingOrder": -1}]}]
    # Cut into pieces about PIECE long, at whole grass tiles from the left end.
    x0, x1 = top[0][0], top[-1][0]
    cuts = [x0]
    x = x0 + PIECE
    while x < x1 - 3:
        # Never cut on a wall: move the cut past it.
        while any(abs(px - x) < 0.1 for px, _ in top):
            x += 2
        cuts.append(x)
        x += PIECE
    cuts.append(x1)
    for i, (a, b) in enumerate(zip(cuts, cuts[1:])):
        pts = [[r(a), r(top_y(top, a))]] + [list(map(r, p)) for p in top if a < p[0] < b] + [[r(b), r(top_y(top, b))]]
        pts += [[r(b), low], [r(a), low]]
        kids.append({"name": f"Fill{i + 1}", "components": [{"type": "TerrainFill", "points": distinct(pts), "outlineWidth": 0}]})
    # Outlines of the steep sides and the ends.
    sides = []
    for (ax, ay), (bx, by) in zip(top, top[1:]):
        if bx - ax < 0.05 and abs(by - ay) > 0.3:
            sides.append([[r(ax), r(ay)], [r(bx), r(by)]])
    sides.append([[r(x0), low], [r(x0), r(top[0][1])]])
    sides.append([[r(x1), r(top[-1][1])], [r(x1), low]])
    if floating is not None:
        sides.append([[r(x0), low], [r(x1), low]])
    for i, s in enumerate(sides):
        kids.append({"name": f"Side{i + 1}", "components": [
            {"type": "LineRenderer", "useWorldSpace": False, "width": 0.07, "color": "#462d1ec8", "sortingOrder": 1, "points": s}]})
    return {"name": name, "tag": "Ground", "comment": comment,
            "components": [{"type": "EdgeCollider2D", "points": outline + [outline[0]]}], "children": kids}


def wall(x, y0, y1):
    """Two points of a vertical step at x, from height y0 to y1."""
    return [(x, y0), (x + 0.02, y1)]


def slot(x0, width, depth, y=0.0):
    """A rectangular notch in flat ground, left edge at x0."""
    return [(x0, y), (x0 + 0.02, y - depth), (x0 + width - 0.02, y - depth), (x0 + width, y)]


def lift_pit(x, y=0.0):
    """The pit a lift at x rests in (see the lift prefab)."""
    return slot(x - 1.55, 3.1, 0.4, y)


def obj(name, prefab, pos, **extra):
    o = {"name": name, "prefab": prefab, "position": [r(pos[0]), r(pos[1])]}
    o.update(extra)
    return o


def comp(type_, **fields):
    d = {"type": type_}
    d.update(fields)
    return d


# A plate or button at the bottom of a slot a little wider than a box (1.3): a box pushed over the
# slot drops in flat and holds it down, its top level with the ground.
SLOT = 1.3


def in_slot(kind, name, x, y, **fields):
    frame = "Frame" if kind == "plate" else "Housing"
    knob = "Knob" if kind == "plate" else "Cap"
    switch = "SwitchCS" if kind == "plate" else "SwitchButton"
    return obj(name, kind, (x + SLOT / 2, y), comment="At the bottom of the slot: a box pushed in holds it down.",
               components=[comp("BoxCollider2D", size=[1.1, 0.35], offset=[0, 0.4]), comp(switch, **fields)],
               children=[{"name": frame, "components": [comp("BoxCollider2D", size=[1.28, 0.2]),
                                                        comp("SpriteRenderer", size=[1.28, 0.3])]},
                         {"name": knob, "components": [comp("SpriteRenderer", size=[1.1, 0.26 if kind == "plate" else 0.36])]}])


def coins(prefix, points):
    return [obj(f"{prefix}{i + 1}", "coin", p) for i, p in enumerate(points)]


def decor(items):
    kids = []
    orders = {"tree": -30, "bush": -24, "flowers": -22, "rock": -20, "fence": -26}
    for i, (art, x, y, *rest) in enumerate(items):
        scale = rest[0] if rest else None
        kind = art.split("_")[0]
        order = orders.get(kind, -18)
        dy = {"tree": -0.13, "bush": -0.12, "flowers": -0.08, "rock": -0.1, "fence": -0.1}.get(kind, -0.1)
        kids.append(sprite(f"{art.capitalize()}{i + 1}", f"levels/{art}", (x, y + dy), order, scale))
    return {"name": "Decor", "comment": "Trees, bushes, flowers and signs: pictures only, nothing to touch.", "children": kids}


def level(index, comment, x0, x1, gate, children, rightBoundary):
    d = {"comment": comment, "name": f"Level_{index:02d}",
         "components": [{"type": "Map", "theme": "GrassField", "levelMap": index, "ball": "Ball", "gate": "Gate",
                         "rightBoundary": rightBoundary}],
         "children": [backdrop(x0, x1)] + children + [
             obj("Ball", "ball", (0.0, 0.5)),
             obj("Gate", "gate", gate),
             {"name": "FallZone", "prefab": "fallzone", "position": [r((x0 + x1) / 2), -9.0],
              "components": [{"type": "BoxCollider2D", "size": [r(x1 - x0 + 80), 6]}]}]}
    with open(os.path.join(OUT, f"{index:02d}.json"), "w") as f:
        json.dump(d, f, indent=1)
        f.write("\n")


BANK = [(-40.0, 12.0), (-39.98, 0.0)]


def level5():
    # Plates: one that opens a gate for good, a box pushed into a slot to hold a plate and its
    # gate down, and a plate that drops a crate into a pit.
    top = BANK + [(27.0, 0.0)] + slot(27.0, SLOT, 1.2) + [(48.0, 0.0)] + slot(48.0, 1.1, 1.0) + [(80.0, 0.0)]
    kids = [
        decor([("tree", -24, 0, 1.0), ("bush", -10, 0), ("sign_right", 2, 0), ("flowers", 5, 0), ("fence", 20, 0),
               ("bush", 23, 0, 0.8), ("sign_checkpoint", 34, 0), ("flowers", 40, 0), ("tree", 54, 0, 0.8),
               ("rock", 62, 0), ("sign_exit", 66, 0), ("bush", 74, 0, 0.9)]),
        ground("Ground1", top, "The whole way: a slot for the box, a pit for the crate."),
        obj("PlateA", "plate", (8.0, 0.0), comment="Opens DoorA for good.",
            components=[comp("SwitchCS", lstObj=["DoorA"])]),
        obj("DoorA", "door", (14.0, 0.0), components=[comp("MovePointSwitch", MoveBack=False)]),
        obj("Box", "box", (22.5, 0.5)),
        in_slot("plate", "PlateB", 27.0, -1.2, lstObj=["DoorB"]),
        obj("DoorB", "door", (34.0, 0.0), comment="Open only while PlateB is down."),
        obj("CheckPoint1", "checkpoint", (37.0, 0.0)),
        obj("PlateC", "plate", (42.0, 0.0), comment="Lets the crate drop into the pit ahead.",
            components=[comp("SwitchCS", lstObj=["Crate"])]),
        obj("Crate", "dropitem", (48.55, 4.0)),
    ] + coins("Coin", [(4, 0.55), (11, 0.55), (17, 0.55), (19, 0.55), (31, 0.55), (39.5, 0.55), (45, 0.55),
                       (52, 0.55), (54, 0.55), (56, 0.55)])
    level(5, "Level 6: pressure plates. A plate opens a gate; a pushed box keeps a plate down; a plate drops a crate to fill a pit.",
          -40, 80, (66.0, 0.0), kids, 74.0)


def level6():
    # Lifts: an automatic lift up to a ledge, a button that calls a lift down, and a sliding
    # board over a pit.
    top = (BANK + lift_pit(12.0) + [(13.6, 0.0)] + wall(13.6, 0.0, 4.0) + lift_pit(28.4, 4.0) + [(30.0, 4.0)]
           + wall(30.0, 4.0, 8.0) + [(42.0, 8.0)])
    top2 = [(51.0, 8.0), (72.0, 8.0)]
    kids = [
        decor([("tree", -22, 0), ("bush", -8, 0), ("sign_right", 2, 0), ("flowers", 6, 0), ("bush", 17, 4, 0.8),
               ("sign_checkpoint", 32, 8), ("sign_gap", 38.5, 8), ("flowers", 55, 8), ("tree", 59, 8, 0.8),
               ("sign_exit", 61, 8), ("bush", 69, 8, 0.9)]),
        ground("Ground1", top, "Low ground, the ledge at 4, the upper ledge at 8 up to the pit."),
        ground("Ground2", top2, "Beyond the pit."),
        obj("Lift1", "lift", (12.0, 0.0), comment="Runs up and down by itself; it rises a little past the ledge, so a ball held against the ledge rolls off at the top.",
            children=[{"name": "Top", "position": [0, 4.3]},
                      {"name": "RailLeft", "components": [comp("SpriteRenderer", size=[0.3, 5.0])]},
                      {"name": "RailRight", "components": [comp("SpriteRenderer", size=[0.3, 5.0])]},
                      {"name": "Platform", "components": [comp("Elevator", autoMove=True, speed=1.5)]}]),
        obj("Button1", "button", (25.5, 4.0), comment="Calls Lift2 down while pressed; stepping off sends it back up.",
            components=[comp("SwitchButton", movePlatforms=["Lift2/Platform"])]),
        obj("Lift2", "lift", (28.4, 4.0), comment="Parked at the top, by the upper ledge.",
            children=[{"name": "Top", "position": [0, 3.8]},
                      {"name": "RailLeft", "components": [comp("SpriteRenderer", size=[0.3, 5.0])]},
                      {"name": "RailRight", "components": [comp("SpriteRenderer", size=[0.3, 5.0])]},
                      {"name": "Hanger", "position": [0, 4.0]},
                      {"name": "Platform", "position": [0, 3.8],
                       "components": [comp("Elevator", direction="END", listSwitch=["Button1"])]}]),
        obj("CheckPoint1", "checkpoint", (34.0, 8.0)),
        obj("Board1", "board", (43.5, 7.8), comment="Slides over the pit and back by itself.",
            children=[{"name": "Left", "position": [-1.5, 0]}, {"name": "Right", "position": [7.5, 0]},
                      {"name": "Wood", "components": [comp("MoveWood", autoMove=True, speed=2.0)]}]),
    ] + coins("Coin", [(5, 0.55), (8, 0.55), (18, 4.55), (21, 4.55), (36, 8.55), (46.5, 10), (54, 8.55), (56, 8.55)])
    level(6, "Level 7: lifts and boards. Ride a lift that runs by itself, call one down with a button, cross a pit on a sliding board.",
          -40, 72, (62.0, 8.0), kids, 70.0)


def level7():
    # A lever on the way starts the lift ahead (the camera shows it), then a box pushed onto a
    # button lowers a drawbridge.
    top = (BANK + lift_pit(20.0) + [(21.6, 0.0)] + wall(21.6, 0.0, 4.0) + [(30.0, 4.0)] + slot(30.0, SLOT, 1.2, 4.0)
           + [(36.0, 4.0)])
    top2 = [(40.4, 4.0), (62.0, 4.0)]
    kids = [
        decor([("tree", -22, 0), ("bush", -8, 0), ("sign_right", 2, 0), ("flowers", 6, 0), ("rock", 14, 0),
               ("bush", 23, 4, 0.8), ("sign_checkpoint", 25.5, 4), ("sign_gap", 34.5, 4), ("flowers", 44, 4),
               ("tree", 48, 4, 0.8), ("sign_exit", 51, 4), ("bush", 59, 4, 0.9)]),
        ground("Ground1", top, "The low path past the lever to the lift, the ledge at 4 with the button's slot."),
        ground("Ground2", top2, "Beyond the drawbridge."),
        obj("Lever1", "lever", (10.0, 0.0), comment="Thrown, it starts the lift and the camera shows it.",
            children=[{"name": "Switch", "components": [
                comp("SwitchLever", movePlatforms=["Lift1/Platform"], keepMove=True, targetCinematic="Lift1/Platform",
                     cinematicMoveSeconds=1.0)]}]),
        obj("Lift1", "lift", (20.0, 0.0), comment="Parked at the top until the lever sets it running; it rises a little past the ledge.",
            children=[{"name": "Top", "position": [0, 4.3]},
                      {"name": "RailLeft", "components": [comp("SpriteRenderer", size=[0.3, 5.5])]},
                      {"name": "RailRight", "components": [comp("SpriteRenderer", size=[0.3, 5.5])]},
                      {"name": "Hanger", "position": [0, 4.5]},
                      {"name": "Platform", "position": [0, 4.3],
                       "components": [comp("Elevator", direction="END", speed=1.5, listSwitch=["Lever1/Switch"])]}]),
        obj("CheckPoint1", "checkpoint", (24.5, 4.0)),
        obj("Box", "box", (27.0, 4.5)),
        in_slot("button", "Button1", 30.0, 2.8, movePlatforms=["Bridge"]),
        obj("Bridge", "drawbridge", (36.2, 3.8), components=[comp("RotateWood", listSwitch=["Button1"])]),
    ] + coins("Coin", [(5, 0.55), (7, 0.55), (13, 0.55), (15, 0.55), (38.3, 5.5), (46, 4.55), (48, 4.55)])
    level(7, "Level 8: levers. A lever sets the lift ahead running, and the camera shows it; a box on a button holds a drawbridge down.",
          -40, 62, (54.0, 4.0), kids, 60.0)


def level8():
    # A combination of three plates opens the gate: the first and the third held down by
    # pushed boxes, the middle one left up (the board over the gate shows the code and lamps
    # show which plates are down). Then a lift and a board.
    top = (BANK + [(13.0, 0.0)] + slot(13.0, SLOT, 1.2) + [(19.2, 0.0)] + slot(19.2, SLOT, 1.2) + [(30.0, 0.0)]
           + slot(30.0, SLOT, 1.2) + lift_pit(47.9) + [(49.6, 0.0)] + wall(49.6, 0.0, 4.0) + [(60.0, 4.0)])
    top2 = [(69.0, 4.0), (90.0, 4.0)]
    plates = []
    for i, x in enumerate([13.0, 19.2, 30.0]):
        plates.append(in_slot("plate", f"Plate{i + 1}", x, -1.2, lstObj=["Lock", f"Lamp{i + 1}"]))
    code = [{"switchBase": "Plate1", "status": True}, {"switchBase": "Plate2", "status": False},
            {"switchBase": "Plate3", "status": True}]
    kids = [
        decor([("tree", -22, 0), ("bush", -8, 0), ("sign_right", 2, 0), ("flowers", 24, 0), ("fence", 42, 0),
               ("sign_checkpoint", 44, 0), ("bush", 47, 0, 0.8), ("sign_gap", 57, 4), ("flowers", 72, 4),
               ("tree", 76, 4, 0.8), ("sign_exit", 79, 4), ("bush", 87, 4, 0.9)]),
        ground("Ground1", top, "Three slots with plates, the lift, the ledge at 4 up to the pit."),
        ground("Ground2", top2, "Beyond the pit."),
        obj("Box1", "box", (9.0, 0.5)),
        obj("Box2", "box", (26.0, 0.5)),
    ] + plates + [
        {"name": "Lock", "comment": "Opens the gate when plates 1 and 3 are down and plate 2 is up.",
         "components": [comp("ComboSwitch", lstSwitchCode=code, lstObj=["Door"])]},
        sprite("Board", "mechanisms/lock_panel", (37.0, 3.2), -14, pivot=(0.5, 0.5)),
        {"name": "Post", "position": [37.0, 0.0], "components": [
            comp("LineRenderer", useWorldSpace=False, width=0.16, color="#7a4a24", sortingOrder=-16, points=[[0, -0.1], [0, 2.7]])]},
        obj("Lamp1", "lamp", (36.3, 3.35)),
        obj("Lamp2", "lamp", (37.0, 3.35)),
        obj("Lamp3", "lamp", (37.7, 3.35)),
        obj("Door", "door", (39.0, 0.0)),
        obj("CheckPoint1", "checkpoint", (42.0, 0.0)),
        obj("Lift1", "lift", (47.9, 0.0), comment="Runs up and down by itself; it rises a little past the ledge.",
            children=[{"name": "Top", "position": [0, 4.3]},
                      {"name": "RailLeft", "components": [comp("SpriteRenderer", size=[0.3, 5.0])]},
                      {"name": "RailRight", "components": [comp("SpriteRenderer", size=[0.3, 5.0])]},
                      {"name": "Platform", "components": [comp("Elevator", autoMove=True, speed=1.5)]}]),
        obj("Board1", "board", (61.5, 3.8), comment="Slides over the pit and back by itself.",
            children=[{"name": "Left", "position": [-1.5, 0]}, {"name": "Right", "position": [7.5, 0]},
                      {"name": "Wood", "components": [comp("MoveWood", autoMove=True, speed=2.0)]}]),
    ] + coins("Coin", [(5, 0.55), (17, 0.55), (24, 0.55), (35, 0.55), (53, 4.55), (55, 4.55), (64.5, 6), (72, 4.55),
                       (74, 4.55)])
    level(8, "Level 9: a combination. Three plates open the gate only when the first and the third are down and the middle one is up; then a lift and a board.",
          -40, 90, (82.0, 4.0), kids, 88.0)


if __name__ == "__main__":
    level5()
    level6()
    level7()
    level8()

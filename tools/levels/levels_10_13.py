#!/usr/bin/env python3
"""Writes grass-field levels 10 to 13 (shown as levels 11 to 14): spikes and saws, mushrooms
and bounce pads, lasers and guns, and crushers with falling planks and everything before.

    python3 tools/levels/levels_10_13.py

Run it again after changing a layout here, then check each replay still wins.
"""
from grass import Level



def level10():
    lv = Level(10, "Level 11: spikes and saws. Jump the spikes, then time the saws: under one while it is up, "
               "over it while it is down.", right=132, gate_x=124)
    lv.ground("Ground1", [(-52, 12), (-20, 12), (-20, 0), (46, 0)], "Start, then rows of spikes to jump.")
    lv.ground("Ground2", [(50, 0), (84, 0), (84, 1.4), (100, 1.4)], "A flag, a saw on a rail, a step up and spikes.")
    lv.ground("Ground3", [(104, 0), (170, 0)], "Past the saw in the gap: down to the gate.")
    lv.sign("right", 2, 0)
    lv.sign("danger", 8.5, 0)
    lv.prefab("Spikes", "spikes", 15, 0)
    lv.prefab("Spikes", "spikes", 26, 0)
    lv.prefab("Spikes", "spikes", 28, 0)
    lv.coins([(15, 3.3), (27, 3.6), (35, 0.55), (37, 0.55), (39, 0.55)])
    lv.sign("gap", 42, 0)
    lv.prefab("CheckPoint", "checkpoint", 53.5, 0)
    lv.sign("danger", 57, 0)
    lv.add({"name": "Saw1", "prefab": "saw", "position": [64, 0.6], "comment": "Up and down: roll under it high, jump it low.",
            "components": [{"type": "Sawblade", "time": 1.4}]})
    lv.coins([(64, 4.8), (70, 0.55), (72, 0.55)])
    lv.prefab("Spikes", "spikes", 92, 1.4)
    lv.coins([(92, 4.6), (88, 1.95), (96, 1.95)])
    lv.add({"name": "Saw2", "prefab": "saw", "position": [102, -2.4], "comment": "Rises out of the gap and sinks back.",
            "components": [{"type": "Sawblade", "time": 1.2}],
            "children": [{"name": "End", "position": [0, 4]},
                         {"name": "Rail", "components": [{"type": "LineRenderer", "points": [[0, 0], [0, 4]]}]}]})
    lv.prefab("Heart", "heart", 108, 0.6)
    lv.coins([(112, 0.55), (114, 0.55), (116, 0.55), (118, 0.55)])
    lv.sign("exit", 120, 0)
    for x, kind in [(-8, "tree"), (6, "bush"), (20, "flowers"), (33, "tree"), (58, "bush"), (76, "tree"),
                    (96, "flowers"), (110, "bush"), (130, "tree")]:
        y = 1.4 if 84 < x < 100 else 0
        getattr(lv, kind)(x, y)
    lv.save()


def level11():
    lv = Level(11, "Level 12: mushrooms and spring pads. A mushroom throws the ball up whichever side it "
               "touches; a spring pad kicks it straight up. Up two ledges, then across a pit from cap to cap.",
               right=134, gate_x=126)
    lv.ground("Ground1", [(-52, 12), (-20, 12), (-20, 0), (18, 0), (18, 5), (38, 5), (38, 0), (64, 0), (64, 4), (76, 4)],
              "Start, a mushroom up to the first ledge, down, a spring pad up to the second.")
    lv.ground("Pillar1", [(80.5, 0), (83.5, 0)], "A mushroom in the pit.")
    lv.ground("Ground2", [(90, 0), (170, 0)], "The far side: a heart and the gate.")
    lv.sign("right", 2, 0)
    lv.sign("bounce", 8, 0)
    lv.prefab("Mushroom", "mushroom", 13, 0)
    lv.coins([(13, 4.5), (15.5, 6.5), (24, 5.55), (26, 5.55), (28, 5.55), (30, 5.55)])
    lv.prefab("CheckPoint", "checkpoint", 42, 0)
    lv.sign("bounce", 52, 0)
    lv.prefab("BouncePad", "bouncepad", 59, 0)
    lv.coins([(59, 3), (59, 5), (68, 4.55), (70, 4.55)])
    lv.prefab("Mushroom", "mushroom", 82, 0)
    lv.coins([(82, 5.5), (86, 6.5)])
    lv.prefab("Heart", "heart", 96, 0.6)
    lv.prefab("Mushroom", "mushroom", 104, 0)
    lv.coins([(104, 5), (108, 0.55), (110, 0.55), (112, 0.55), (114, 0.55)])
    lv.sign("exit", 121, 0)
    for x, y, kind in [(-8, 0, "tree"), (5, 0, "flowers"), (30, 5, "tree"), (46, 0, "bush"), (72, 4, "flowers"),
                       (94, 0, "bush"), (116, 0, "tree"), (132, 0, "bush")]:
        getattr(lv, kind)(x, y)
    lv.save()


def level12():
    lv = Level(12, "Level 13: lasers and guns. A red beam burns: go over the platforms it lights from below. "
               "A gun fires along the ground at a steady beat: hop its bullets, then hop the gun.",
               right=134, gate_x=126)
    lv.ground("Ground1", [(-52, 12), (-20, 12), (-20, 0), (170, 0)], "One long field.")
    lv.sign("right", 2, 0)
    lv.sign("danger", 10, 0)
    lv.add({"name": "Laser1", "prefab": "laser", "position": [20, 0], "comment": "Its beam fills the space under Platform1."})
    lv.platform("Platform1", 17, 23, 2.5, "Over the first beam.")
    lv.coins([(18.5, 3.05), (20, 3.05), (21.5, 3.05)])
    lv.add({"name": "Laser2", "prefab": "laser", "position": [34, 0]})
    lv.platform("Platform2", 31, 37, 2.5, "Over the second beam.")
    lv.coins([(34, 3.05), (40, 0.55), (42, 0.55)])
    lv.prefab("CheckPoint", "checkpoint", 46, 0)
    lv.sign("danger", 52, 0)
    lv.add({"name": "Gun1", "prefab": "gun", "position": [70, 0], "scale": [-1, 1],
            "comment": "Fires left along the ground; its bullets burst at Target.",
            "children": [{"name": "Target", "position": [14, 0.5]}]})
    lv.coins([(60, 2.5), (64, 2.5), (70, 2.6)])
    lv.prefab("Heart", "heart", 78, 0.6)
    lv.add({"name": "Laser3", "prefab": "laser", "position": [88, 0]})
    lv.platform("Platform3", 85, 91, 2.5, "Over the third beam.")
    lv.add({"name": "Gun2", "prefab": "gun", "position": [112, 0], "scale": [-1, 1],
            "components": [{"type": "GunCS", "timeNextTurn": 2.2}],
            "children": [{"name": "Target", "position": [16, 0.5]}]})
    lv.coins([(100, 0.55), (102, 0.55), (116, 0.55), (118, 0.55)])
    lv.sign("exit", 121, 0)
    for x, kind in [(-8, "tree"), (6, "bush"), (27, "flowers"), (44, "tree"), (58, "bush"), (80, "flowers"),
                    (96, "tree"), (130, "bush")]:
        getattr(lv, kind)(x, 0)
    lv.save()


def level13():
    lv = Level(13, "Level 14: crushers and falling planks, then all of it together. Slip under a crusher "
               "while it climbs; keep rolling over the planks before they drop; break the cage; "
               "then a mushroom over a saw, a beam and a gun.", right=156, gate_x=148)
    lv.ground("Ground1", [(-52, 12), (-20, 12), (-20, 0), (32, 0)], "Start and two crushers.")
    lv.ground("Ground2", [(44, 0), (104, 0)], "A flag, a cage, a mushroom over a saw and spikes.")
    lv.ground("Ground3", [(108, 0), (190, 0)], "A beam, a gun and the gate.")
    lv.sign("right", 2, 0)
    lv.sign("danger", 8, 0)
    lv.prefab("Crusher", "crusher", 14, 0)
    lv.prefab("Crusher", "crusher", 24, 0, components=[{"type": "stamping", "timeMoveTop": 1.2}])
    lv.coins([(19, 0.55), (28, 0.55)])
    # A flag before the planks: a ball that falls through them comes back here, not before the
    # crushers, and the planks are back in their places a few seconds after they drop.
    lv.prefab("CheckPoint", "checkpoint", 29, 0)
    lv.sign("gap", 31, 0)
    for x in [33.5, 36.5, 39.5, 42.5]:
        lv.prefab("Plank", "plank_drop", x, -0.2)
    lv.coins([(35, 0.55), (39, 0.55)])
    lv.prefab("CheckPoint", "checkpoint", 47, 0)
    lv.prefab("Cage", "cage", 54, 0)
    lv.prefab("Mushroom", "mushroom", 66, 0)
    lv.add({"name": "Saw1", "prefab": "saw", "position": [72, 0.6], "components": [{"type": "Sawblade", "time": 1.6}],
            "children": [{"name": "End", "position": [0, 1.2]},
                         {"name": "Rail", "components": [{"type": "LineRenderer", "points": [[0, 0], [0, 1.2]]}]}]})
    lv.prefab("Spikes", "spikes", 82, 0)
    lv.coins([(70, 5.5), (74, 6), (82, 3.4)])
    lv.prefab("Heart", "heart", 88, 0.6)
    lv.sign("gap", 100, 0)
    lv.add({"name": "Laser1", "prefab": "laser", "position": [121, 0]})
    lv.platform("Platform1", 118, 124, 2.2, "Over the beam.")
    lv.add({"name": "Gun1", "prefab": "gun", "position": [140, 0], "scale": [-1, 1],
            "children": [{"name": "Target", "position": [14, 0.5]}]})
    lv.coins([(121, 2.75), (128, 0.55), (144, 0.55)])
    lv.sign("exit", 145, 0)
    for x, y, kind in [(-8, 0, "tree"), (5, 0, "bush"), (50, 0, "flowers"), (60, 0, "tree"), (84, 0, "bush"),
                       (96, 0, "tree"), (110, 0, "flowers"), (152, 0, "bush")]:
        getattr(lv, kind)(x, y)
    lv.save()


if __name__ == "__main__":
    level10()
    level11()
    level12()
    level13()

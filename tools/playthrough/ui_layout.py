"""Where the game's buttons sit in its window, worked out from the page prefabs.

The game lays its interface out in reference units of a 1920x1080 canvas that matches the
window's height (one factor for both axes, the width follows the window). A widget's place
comes from its RectTransform (anchors, pivot, sizeDelta) and its object's position (the
anchored position), parent by parent; a FitInParent panel shrinks to fit its parent with a
margin. This module repeats that arithmetic for the few widgets a player presses, so the
playthrough clicks where a player would: on the middle of the button as it is drawn.

Only what the pages in content/ use is modelled: point and stretched anchors, pivots, the
FitInParent shrink, object trees with "prefab" references. A tween that moves a widget
(a page's fade-in scale) is not: click after it has settled.
"""

import json
import os

REFERENCE = (1920.0, 1080.0)


class Frame:
    """A rectangle in canvas units (origin bottom-left, y up) and a uniform scale about
    its own centre that a FitInParent applied."""

    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1

    @property
    def size(self):
        return (self.x1 - self.x0, self.y1 - self.y0)

    @property
    def centre(self):
        return ((self.x0 + self.x1) / 2.0, (self.y0 + self.y1) / 2.0)


def _component(node, kind):
    for c in node.get("components", []):
        if c.get("type") == kind:
            return c
    return None


def _position(node):
    p = node.get("position", [0, 0])
    return (float(p[0]), float(p[1]))


def child_frame(parent, node):
    """The frame `node` gets inside `parent` (a stretched child without a RectTransform
    fills its parent)."""
    rt = _component(node, "RectTransform")
    if rt is None:
        return Frame(parent.x0, parent.y0, parent.x1, parent.y1)
    amin = rt.get("anchorMin", [0.5, 0.5])
    amax = rt.get("anchorMax", [0.5, 0.5])
    pivot = rt.get("pivot", [0.5, 0.5])
    delta = rt.get("sizeDelta", [100, 100])
    pw, ph = parent.size
    w = delta[0] + (amax[0] - amin[0]) * pw
    h = delta[1] + (amax[1] - amin[1]) * ph
    # The pivot sits at the anchors' point (lerped by the pivot on a stretched anchor)
    # moved by the anchored position.
    ax = parent.x0 + (amin[0] + (amax[0] - amin[0]) * pivot[0]) * pw
    ay = parent.y0 + (amin[1] + (amax[1] - amin[1]) * pivot[1]) * ph
    px, py = _position(node)
    x0 = ax + px - pivot[0] * w
    y0 = ay + py - pivot[1] * h
    frame = Frame(x0, y0, x0 + w, y0 + h)
    fit = _component(node, "FitInParent")
    if fit is not None:
        margin = float(fit.get("margin", 20))
        room_w, room_h = pw - 2 * margin, ph - 2 * margin
        scale = min(1.0, room_w / w if w > 0 else 1.0, room_h / h if h > 0 else 1.0)
        if scale < 1.0:
            # Scaled about the pivot.
            pxp, pyp = x0 + pivot[0] * w, y0 + pivot[1] * h
            frame = Frame(pxp - pivot[0] * w * scale, pyp - pivot[1] * h * scale,
                          pxp + (1 - pivot[0]) * w * scale, pyp + (1 - pivot[1]) * h * scale)
            frame.scale = scale
    return frame


class Layout:
    """Prefab trees of one content folder, and the window they are drawn in."""

    def __init__(self, content_dir, width, height):
        self.content_dir = content_dir
        self.width = width
        self.height = height
        self.scale = height / REFERENCE[1]  # pixels per canvas unit (the canvas matches the height)
        self._cache = {}

    def prefab(self, name):
        if name not in self._cache:
            path = os.path.join(self.content_dir, "prefabs", name + ".json")
            with open(path, encoding="utf-8") as f:
                self._cache[name] = json.load(f)
        return self._cache[name]

    def canvas(self):
        return Frame(0.0, 0.0, self.width / self.scale, self.height / self.scale)

    def _scale_of(self, frame):
        return getattr(frame, "scale", 1.0)

    def frame_of(self, prefab_name, path, parent=None):
        """The frame of the object at `path` (names joined by "/", below the prefab's root)
        when the prefab's root fills `parent` (the whole canvas by default)."""
        node = self.prefab(prefab_name)
        frame = child_frame(parent or self.canvas(), node)
        scale = self._scale_of(frame)
        for name in [p for p in path.split("/") if p]:
            kids = [c for c in node.get("children", []) if c.get("name") == name]
            if not kids:
                raise KeyError("%s.json has no object %s (looking for %s)" % (prefab_name, name, path))
            node = kids[0]
            inner = child_frame(frame, node)
            if scale != 1.0:
                # A shrunk panel shrinks what is inside it about its own centre.
                cx, cy = frame.centre
                icx, icy = inner.centre
                iw, ih = inner.size
                icx, icy = cx + (icx - cx) * scale, cy + (icy - cy) * scale
                inner = Frame(icx - iw * scale / 2, icy - ih * scale / 2, icx + iw * scale / 2, icy + ih * scale / 2)
            scale *= self._scale_of(inner)
            frame = inner
            frame.scale = scale
        return frame

    def to_window(self, x, y):
        """Canvas units (y up) to window pixels (y down)."""
        return (int(round(x * self.scale)), int(round(self.height - y * self.scale)))

    def point(self, prefab_name, path, offset=(0.0, 0.0)):
        frame = self.frame_of(prefab_name, path)
        cx, cy = frame.centre
        s = getattr(frame, "scale", 1.0)
        return self.to_window(cx + offset[0] * s, cy + offset[1] * s)

    # --- the level map -------------------------------------------------------------

    def level_button(self, in_theme_index, level_count, steps=0):
        """Window point of a level's button on the map once the list has made its jump
        to the cell of `in_theme_index` (the next level to play: the page puts the cell
        floor((index + 1) / 2) at the list's leading edge, as far as the list reaches)."""
        page = self.prefab("levelpage")
        scroll_node = _find(page, "Panel/List")
        scroll = _component(scroll_node, "ScrollView")
        page_comp = _component(page, "LevelPage")
        cell_w = float(page_comp.get("sizeWithCell", 240))
        spacing = float(scroll.get("spacing", 0))
        pad0 = float(scroll.get("paddingStart", 0))
        pad1 = float(scroll.get("paddingEnd", 0))
        cells = (level_count + 1) // 2
        offsets = [pad0 + i * (cell_w + spacing) for i in range(cells)]
        content = pad0 + cells * cell_w + max(0, cells - 1) * spacing + pad1
        view = self.frame_of("levelpage", "Panel/List")
        s = getattr(view, "scale", 1.0)
        view_w = (view.x1 - view.x0) / s  # unscaled units, like the content
        scroll_range = max(0.0, content - view_w)
        jump = (in_theme_index + 1) // 2
        gap = spacing if jump > 0 else pad0
        position = min(max(offsets[jump] - gap, 0.0), scroll_range) if jump < cells else 0.0
        # Each press of the list's arrows moves the position by one cell's share of the
        # normalised range (1 / (cells - 1)), which is not quite one cell's width; negative
        # steps are presses of the left arrow.
        if steps and cells > 1:
            position = min(max(position + steps * scroll_range / (cells - 1), 0.0), scroll_range)
        cell = in_theme_index // 2
        slot = in_theme_index % 2
        cell_centre_x = offsets[cell] - position + cell_w / 2.0  # from the viewport's left edge
        slot_node = _find(page, "Cell/Level%d" % slot)
        slot_y = _position(slot_node)[1]
        x = view.x0 + cell_centre_x * s
        y = view.centre[1] + slot_y * s
        half = _component(slot_node, "RectTransform").get("sizeDelta", [0, 0])[0] / 2.0 * s
        visible = view.x0 <= x - half and x + half <= view.x1
        return self.to_window(x, y), visible


    def arrow_presses(self, in_theme_index, level_count):
        """How many presses of the list's arrows (negative: left) bring the button of
        `in_theme_index` fully into view after the page's own jump; None if none do."""
        for n in range(0, level_count + 1):
            for steps in ((0,) if n == 0 else (-n, n)):
                _, visible = self.level_button(in_theme_index, level_count, steps)
                if visible:
                    return steps
        return None


def _find(node, path):
    for name in [p for p in path.split("/") if p]:
        kids = [c for c in node.get("children", []) if c.get("name") == name]
        if not kids:
            raise KeyError(path)
        node = kids[0]
    return node

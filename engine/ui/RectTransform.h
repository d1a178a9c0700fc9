#pragma once
// Layout of a UI object inside its parent's rectangle, in reference units of the canvas
// (1920x1080 landscape; y up, like the world).
//
// The anchors pick a point or an area of the parent's rectangle (0..1 on each axis); the
// pivot is the point of this rectangle that is placed there; sizeDelta is the size on a
// point anchor and what is added to the anchored area on a stretched one. The anchored
// position is the object's Transform localPosition (x, y), so moves, scales and
// rotations of the Transform (tweens included) move the widget; rotation and scale turn
// about the pivot.
//
//   rt->anchorMin = rt->anchorMax = {1, 0};   // lower-right corner of the parent
//   rt->pivot = {1, 0};
//   rt->sizeDelta = {220, 220};
//   rt->SetAnchoredPosition({-40, 40});        // 40 units in from both edges
//
// An object under a canvas without a RectTransform fills its parent.
#include <optional>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class RectTransform : public Component {
  RQ_COMPONENT(RectTransform)
 public:
  // Where an object's rectangle lies: `rect` in its own units (pivot at 0, y up) and the
  // map from those units to screen pixels (y down).
  struct Frame {
    Rect rect;
    Affine2 toScreen;
    float canvasScale = 1.f;  // screen pixels per reference unit of the canvas

    Vector2 LocalToScreen(Vector2 local) const { return toScreen.Apply(local); }
    // Corners in screen pixels: top-left, top-right, bottom-right, bottom-left.
    void ScreenCorners(Vector2 (&out)[4]) const;
    Rect ScreenRect() const;  // bounding box; y is the top edge
    Vector2 ScreenCenter() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    std::optional<Vector2> ScreenToLocal(Vector2 screen) const;
    // The frame of a child laid out by `child` (its RectTransform, or filling this one).
    Frame Child(const Transform* child) const;
  };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.f, 100.f};

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("anchorMin", &RectTransform::anchorMin);
    f.Add("anchorMax", &RectTransform::anchorMax);
    f.Add("pivot", &RectTransform::pivot);
    f.Add("sizeDelta", &RectTransform::sizeDelta);
  }

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  void SetAnchors(Vector2 min, Vector2 max);
  // Fills the parent, inset by `inset` on every side.
  void Stretch(float inset = 0.f);
  // Size under the current anchors (in reference units, parent's size included).
  Vector2 Size() const;
  Rect rect() const { return FrameOf(transform()).rect; }

  Frame GetFrame() const { return FrameOf(transform()); }
  Rect ScreenRect() const { return GetFrame().ScreenRect(); }
  Vector2 ScreenCenter() const { return GetFrame().ScreenCenter(); }
  bool ContainsScreenPoint(Vector2 screen) const { return GetFrame().ContainsScreenPoint(screen); }
  std::optional<Vector2> ScreenToLocal(Vector2 screen) const { return GetFrame().ScreenToLocal(screen); }

  // The frame of any object: under a canvas by its layout; a root canvas covers the screen;
  // an object under no canvas gets the whole screen at one unit per pixel.
  static Frame FrameOf(const Transform* transform);
  // The frame a child gets inside `parent` from its layout values.
  static Frame ChildFrame(const Frame& parent, const Transform* child, const RectTransform* layout);
  // The RectTransform of an object, added when missing (cells and generated widgets).
  static RectTransform* Ensure(GameObject* object);
};

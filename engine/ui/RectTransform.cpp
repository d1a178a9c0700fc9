/*
 * Computes where a UI object's rectangle lands on the screen. FrameOf climbs the parents to a root
 * canvas, or to an object without a parent, then ChildFrame works back down, joining each level's
 * layout to the map built so far. Nothing is cached here, so a frame reflects the anchors and
 * transforms at the time of the call, and each query pays for the whole climb. The frame's helpers
 * then convert corners and pointer positions with that one map.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

RQ_REGISTER_COMPONENT(RectTransform)

void RectTransform::Frame::ScreenCorners(Vector2 (&out)[4]) const {
  out[0] = toScreen.Apply({rect.x, rect.y + rect.height});
  out[1] = toScreen.Apply({rect.x + rect.width, rect.y + rect.height});
  out[2] = toScreen.Apply({rect.x + rect.width, rect.y});
  out[3] = toScreen.Apply({rect.x, rect.y});
}

// Bounding box of the mapped corners. For a rotated rectangle it also covers points outside the
// rectangle, which is why ContainsScreenPoint tests in local units instead.
Rect RectTransform::Frame::ScreenRect() const {
  Vector2 c[4];
  ScreenCorners(c);
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Vector2& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Vector2 RectTransform::Frame::ScreenCenter() const {
  return toScreen.Apply({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
}

std::optional<Vector2> RectTransform::Frame::ScreenToLocal(Vector2 screen) const {
  const float det = toScreen.a * toScreen.d - toScreen.b * toScreen.c;
  // A zero scale on either axis makes the determinant 0, and the map then has no inverse;
  // ContainsScreenPoint turns the nullopt into false.
  if (std::fabs(det) < 1e-12f) return std::nullopt;  // scaled to nothing
  return toScreen.Inverse().Apply(screen);
}

bool RectTransform::Frame::ContainsScreenPoint(Vector2 screen) const {
  const std::optional<Vector2> local = ScreenToLocal(screen);
  return local && rect.Contains(*local);
}

RectTransform::Frame RectTransform::Frame::Child(const Transform* child) const {
  return ChildFrame(*this, child, child->gameObject()->GetComponent<RectTransform>());
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const Transform* child, const RectTransform* layout) {
  Vector2 aMin{0.f, 0.f}, aMax{1.f, 1.f}, pv{0.5f, 0.5f}, delta{0.f, 0.f};
  if (layout) {
    aMin = layout->anchorMin;
    aMax = layout->anchorMax;
    pv = layout->pivot;
    delta = layout->sizeDelta;
  }
  const Rect& p = parent.rect;
  // Example: anchors and pivot at {1, 0}, sizeDelta {220, 220} and localPosition {-40, 40} in a
  // parent rect of {-960, -540, 1920, 1080}. Both anchors land on (960, -540), the pivot on (920,
  // -500), and the child's rect is {-220, 0, 220, 220}.
  const Vector2 anchorLo{p.x + aMin.x * p.width, p.y + aMin.y * p.height};
  const Vector2 anchorHi{p.x + aMax.x * p.width, p.y + aMax.y * p.height};
  const Vector2 size{anchorHi.x - anchorLo.x + delta.x, anchorHi.y - anchorLo.y + delta.y};
  const Vector3 lp = child->localPosition();
  const Vector2 reference{anchorLo.x + (anchorHi.x - anchorLo.x) * pv.x, anchorLo.y + (anchorHi.y - anchorLo.y) * pv.y};
  const Vector2 pivotPos = reference + Vector2{lp.x, lp.y};

  // Orthographic view of the rotation: z turns, x and y fold the rectangle (180 about y
  // mirrors it), as the world's transforms show them.
  const Vector3 e = child->localEulerAngles();
  const Vector3 s = child->localScale();
  const float sx = s.x * std::cos(e.y * Mathf::Deg2Rad);
  const float sy = s.y * std::cos(e.x * Mathf::Deg2Rad);
  const float c = std::cos(e.z * Mathf::Deg2Rad);
  const float sn = std::sin(e.z * Mathf::Deg2Rad);
  const Affine2 local{c * sx, sn * sx, -sn * sy, c * sy, pivotPos.x, pivotPos.y};

  Frame f;
  f.rect = {-pv.x * size.x, -pv.y * size.y, size.x, size.y};
  // The right-hand map applies first: child units to parent units, then parent units to screen
  // pixels.
  f.toScreen = parent.toScreen * local;
  f.canvasScale = parent.canvasScale;
  return f;
}

RectTransform::Frame RectTransform::FrameOf(const Transform* t) {
  const GameObject* go = t->gameObject();
  if (const Canvas* canvas = go->GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->RootFrame();
  if (!t->parent()) {
    const Vector2 screen = Canvas::ScreenSize();
    Frame f;
    f.rect = {-screen.x * 0.5f, -screen.y * 0.5f, screen.x, screen.y};
    // Origin at the screen centre with y flipped: on a 1920x1080 screen, local (0, 540) becomes
    // pixel (960, 0), on the top edge.
    f.toScreen = {1.f, 0.f, 0.f, -1.f, screen.x * 0.5f, screen.y * 0.5f};
    return ChildFrame(f, t, go->GetComponent<RectTransform>());
  }
  return FrameOf(t->parent()).Child(t);
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 p = transform()->localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  // Keeps z, which the layout does not use.
  const Vector3 p = transform()->localPosition();
  transform()->SetLocalPosition({position.x, position.y, p.z});
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin = min;
  anchorMax = max;
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0.f, 0.f};
  anchorMax = {1.f, 1.f};
  sizeDelta = {-2.f * inset, -2.f * inset};
  SetAnchoredPosition({0.f, 0.f});
}

Vector2 RectTransform::Size() const {
  const Rect r = rect();
  return {r.width, r.height};
}

RectTransform* RectTransform::Ensure(GameObject* object) {
  if (!object) return nullptr;
  if (RectTransform* rt = object->GetComponent<RectTransform>()) return rt;
  return object->AddComponent<RectTransform>();
}

/*
 * Works out the scale and root frame of a canvas from the screen size, and keeps a registry of
 * enabled canvases from which ActiveRoots builds a sorted list. OnEnable and OnDisable maintain
 * the registry, which also holds the screen size override that all canvases share.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"

RQ_REGISTER_COMPONENT(Canvas)

namespace {

struct Registry {
  std::vector<Ref<Canvas>> enabled;
  uint64_t serial = 0;
  std::optional<Vector2> screenOverride;
};

// Kept outside the World: canvases leave it from OnDisable, also while a World is being
// torn down, when the World itself must not be asked for anything.
Registry& R() {
  static Registry registry;
  return registry;
}

}  // namespace

Vector2 Canvas::ScreenSize() {
  if (R().screenOverride) return *R().screenOverride;
  return Graphics::ScreenSize();
}

void Canvas::SetScreenSizeOverride(std::optional<Vector2> size) { R().screenOverride = size; }

// Blends the two ratios in log space, so doubling one and halving the other cancel out at match
// 0.5. Ratios of 2 and 8 have logs 1 and 3, which average to 2 and give a scale of 4. Sizes of
// zero or less give 1, which keeps Size from dividing by zero.
float Canvas::ComputeScale(Vector2 screen, Vector2 reference, float match) {
  if (screen.x <= 0.f || screen.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f) return 1.f;
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(match)));
}

float Canvas::ScaleFactor() const { return ComputeScale(ScreenSize(), referenceResolution, matchWidthOrHeight); }

Vector2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

bool Canvas::IsRoot() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

RectTransform::Frame Canvas::RootFrame() const {
  const Vector2 screen = ScreenSize();
  const float s = ScaleFactor();
  RectTransform::Frame f;
  const Vector2 size = screen / s;
  f.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  // Puts the canvas origin at the screen centre and flips y.
  f.toScreen = {s, 0.f, 0.f, -s, screen.x * 0.5f, screen.y * 0.5f};
  f.canvasScale = s;
  return f;
}

void Canvas::OnEnable() {
  Registry& r = R();
  // Drops dead entries and any earlier one of this canvas, so it is listed once.
  std::erase_if(r.enabled, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
  enableSerial = ++r.serial;
  r.enabled.emplace_back(this);
}

void Canvas::OnDisable() {
  std::erase_if(R().enabled, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

std::vector<Canvas*> Canvas::ActiveRoots() {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& c : R().enabled)
    if (Canvas* canvas = c.Get())
      if (canvas->isActiveAndEnabled() && !canvas->IsDestroyRequested() && canvas->IsRoot() &&
          !canvas->gameObject()->IsTemplate())
        out.push_back(canvas);
  // Equal sorting orders fall back to the enable serial, so the canvas enabled last comes last.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableSerial < b->enableSerial;
  });
  return out;
}

#pragma once
// Keeps a page's panel whole on narrow screens: the canvas matches the screen's height, so on
// 4:3 it is only 1440 units wide and a panel authored for 16:9 would hang over both edges.
// The panel is scaled down (never up) until it fits its parent with `margin` units to spare,
// again whenever the parent's size changes. A FadeInAnim that pops this panel pops it to the
// fitted scale.
//
// Content: { "type": "FitInParent", "margin": 20 } on the panel.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FitInParent : public Component {
  RQ_COMPONENT(FitInParent)

 public:
  float margin = 20.f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("margin", &FitInParent::margin);
  }

  // The scale that fits `size` into `room` with `margin` on each side (1 when it fits).
  static float FitScale(Vector2 size, Vector2 room, float margin);

  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
  Vector2 lastRoom{-1.f, -1.f};
  float fitted = 1.f;
  float lastSeen = -1.f;
};

#pragma once
// Remembers how fast a body was moving at the moment something entered its trigger area:
// by the time a landing's contact is reported the contact has already stopped the body,
// so a boss reads its impact speed here. The reading is cleared kHoldSeconds later.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class Rigidbody2D;

class TrigerMeasureBefor : public Component {
  RQ_COMPONENT(TrigerMeasureBefor)

 public:
  // Real-time seconds a reading is kept.
  static constexpr float kHoldSeconds = 0.5f;

  Ref<Rigidbody2D> rigi2D;
  // The velocity at the last entry (m/s), or zero.
  Vector2 Velocity;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("rigi2D", &TrigerMeasureBefor::rigi2D);
  }

  void OnTriggerEnter2D(Collider2D* other) override;
  void OnDisable() override;

 private:
  TweenHandle tween;
};

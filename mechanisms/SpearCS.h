#pragma once
// A spear that shuttles back and forth: it travels at `dir` until its trigger meets an
// object tagged "Ground" (a stop), waits there `delay` seconds of game time, and sets off
// the other way. The hurting is the Spear's business, on the same object.
//
// The body must be dynamic (gravity 0, rotation frozen, heavy) for its trigger to meet the
// static stops: the physics never lets a kinematic body touch a static one.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class Rigidbody2D;

class SpearCS : public Component {
  RQ_COMPONENT(SpearCS)

 public:
  // Velocity while moving, m/s.
  Vector2 dir;
  // Its body (default: the body on this object).
  Ref<Rigidbody2D> rig;
  // Seconds of game time it rests at a stop.
  float delay = 0.f;
  bool move = true;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("dir", &SpearCS::dir);
    f.Add("rig", &SpearCS::rig);
    f.Add("delay", &SpearCS::delay);
    f.Add("move", &SpearCS::move);
  }

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  TweenHandle tween;
};

#pragma once
// A constant pusher: every physics step while `Add`, an impulse of `direction` goes into its
// own body (a boulder that keeps rolling, a cart that keeps going).
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rigidbody2D;

class AddForceAuto : public Component {
  RQ_COMPONENT(AddForceAuto)

 public:
  bool Add = true;
  // N·s per fixed step.
  Vector2 direction;
  // Its body (default: the body on this object).
  Ref<Rigidbody2D> rig2D;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("Add", &AddForceAuto::Add);
    f.Add("direction", &AddForceAuto::direction);
    f.Add("rig2D", &AddForceAuto::rig2D);
  }

  void Awake() override;
  void FixedUpdate() override;
};

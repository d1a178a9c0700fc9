#pragma once
// Hurts the ball that touches this object (OnCollider) or enters its trigger zone
// (OnTrigger) by `dame` lives. Keeps no state: usable on any hazard or enemy part.
#include "ball/ICollisionBall.h"
#include "ball/ITriggerBall.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class ColliderGetDame : public Component, public ICollisionBall, public ITriggerBall {
  RQ_COMPONENT(ColliderGetDame)

 public:
  bool OnCollider = true;
  bool OnTrigger = false;
  int dame = 1;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("OnCollider", &ColliderGetDame::OnCollider);
    f.Add("OnTrigger", &ColliderGetDame::OnTrigger);
    f.Add("dame", &ColliderGetDame::dame);
  }

  void CollisionBall(Ball* ball) override;
  void TriggerBall(Ball* ball) override;
};

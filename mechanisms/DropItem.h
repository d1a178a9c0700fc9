#pragma once
// Something that gives way under the ball: `timeDelay` seconds (real time) after the first
// touch its body turns dynamic and it drops. Later touches do not put the drop off.
#include "ball/ICollisionBall.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class Rigidbody2D;

class DropItem : public Component, public ICollisionBall {
  RQ_COMPONENT(DropItem)

 public:
  // Seconds (real time) from the first touch to the drop.
  float timeDelay = 0.5f;
  // Its body (default: the body on this object).
  Ref<Rigidbody2D> rg2D;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("timeDelay", &DropItem::timeDelay);
    f.Add("rg2D", &DropItem::rg2D);
  }

  bool IsDropping() const { return tween.IsActive(); }

  void CollisionBall(Ball* ball) override;

  void Awake() override;
  void OnDisable() override;

 private:
  TweenHandle tween;
};

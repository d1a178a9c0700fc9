#pragma once
// A saw that runs along a rail: the blade (`saw`) travels to `endPoint` in `time` seconds at
// an even speed and back, for ever, starting from where it stands. A touch that begins
// costs a heart; a blade that should go on hurting while touched carries SawCS as well.
//
// Put this component on the blade's own object when it is to hurt: the ball reports its
// contacts to the object of the body it touched. Give the blade a kinematic body so that
// it pushes the ball rather than passing through it.
#include "ball/ICollisionBall.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class GameObject;
class Transform;

class Sawblade : public Component, public ICollisionBall {
  RQ_COMPONENT(Sawblade)

 public:
  // The moving blade (default: this object).
  Ref<Transform> saw;
  // Where the blade turns back.
  Ref<GameObject> endPoint;
  // Seconds for one way.
  float time = 1.f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("saw", &Sawblade::saw);
    f.Add("endPoint", &Sawblade::endPoint);
    f.Add("time", &Sawblade::time);
  }

  void CollisionBall(Ball* ball) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Run();
  TweenHandle tween;
};

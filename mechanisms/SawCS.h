#pragma once
// A saw blade's teeth: a heart when the ball touches them, and another at every physics step
// while the touch lasts (the ball's protection spaces them out). The picture of the blade
// may spin (`spinArt`, `spinSpeed`); the spin is only for the eye.
#include "ball/ICollisionBall.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class Transform;

class SawCS : public Component, public ICollisionBall {
  RQ_COMPONENT(SawCS)

 public:
  // The blade's picture, turned at `spinSpeed` degrees per second of game time
  // (negative: clockwise). Optional.
  Ref<Transform> spinArt;
  float spinSpeed = 0.f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("spinArt", &SawCS::spinArt);
    f.Add("spinSpeed", &SawCS::spinSpeed);
  }

  void CollisionBall(Ball* ball) override;

  void Update() override;
  void OnCollisionStay2D(const Collision2D& collision) override;
};

#pragma once
// A thorn that stabs up out of the ground and sinks back: Move() records where it stands,
// shoots it kRiseHeight units straight up in kRiseSeconds, lets it sink back over
// kSinkSeconds and switches it off. Touching it while it is out hurts the ball. A level can
// set one off from a switch, a routine or an animation.
#include "ball/ICollisionBall.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class Boss5Stick : public Component, public ICollisionBall {
  RQ_COMPONENT(Boss5Stick)

 public:
  static constexpr float kRiseHeight = 2.f;   // world units
  static constexpr float kRiseSeconds = 0.2f;  // game time
  static constexpr float kSinkSeconds = 1.f;   // game time

  // Where it rests and where it stabs to (world), set by Move().
  Vector2 posRoot;
  Vector2 posTarget;

  template <class F>
  static void DeclareFields(F&) {}

  void Move();
  bool IsMoving() const { return tween.IsActive(); }

  void CollisionBall(Ball* ball) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnDisable() override;

 private:
  TweenHandle tween;
};

#pragma once
// A body driven at a constant velocity along `direction` while `Move` is on: the body under
// cars, the cycling elevator and other content-driven carriers.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rigidbody2D;

class MoveVelocity : public Component {
  RQ_COMPONENT(MoveVelocity)

 public:
  Vector2 direction{1.f, 0.f};
  float speed = 2.f;
  Ref<Rigidbody2D> rigi2D;  // default: the body on the same object
  bool Move = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("direction", &MoveVelocity::direction);
    f.Add("speed", &MoveVelocity::speed);
    f.Add("rigi2D", &MoveVelocity::rigi2D);
    f.Add("Move", &MoveVelocity::Move);
  }

  Rigidbody2D* Rigi2D() const { return rigi2D.Get(); }
  Vector2 CurDirection() const { return curDirection; }

  // The velocity it drives now (zero while not moving); `slowFactor` scales its x.
  Vector2 DriveVelocity() const;
  // A share of the horizontal speed to keep (1 = full), for a car braking before a wall.
  void SetSlowFactor(float factor) { slowFactor = factor; }

  void MoveForward();
  void MoveBack();
  void Stop();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  Vector2 curDirection{1.f, 0.f};
  float slowFactor = 1.f;
};

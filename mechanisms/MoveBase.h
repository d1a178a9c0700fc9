#pragma once
// A generic horizontal mover for level content to drive: a smoothed run left or right, a
// jump, turning back and stopping.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rigidbody2D;

class MoveBase : public Component {
  RQ_COMPONENT(MoveBase)

 public:
  static constexpr float kSmoothSeconds = 0.25f;

  float maxSpeed = 3.f;
  float maxForce = 100.f;
  Ref<Rigidbody2D> rigi2d;  // default: the body on the same object

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("maxSpeed", &MoveBase::maxSpeed);
    f.Add("maxForce", &MoveBase::maxForce);
    f.Add("rigi2d", &MoveBase::rigi2d);
  }

  Rigidbody2D* Rigi2d() const { return rigi2d.Get(); }
  Vector2 CurVelocity() const;

  void Move(float percent);
  void Jump(float percent);
  void MoveBack();
  void Stop();
  void MoveTarget(Vector3 position);

  void Awake() override;

 private:
  Vector2 velocityResult;  // smoothing state
};

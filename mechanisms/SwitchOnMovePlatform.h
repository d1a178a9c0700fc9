#pragma once
// A flap with two rest angles, +45 and -45 degrees: struck sideways hard enough (more than
// 1 m/s across it) from the side it leans toward, it flips over to the other angle in half
// a second. Levels use it as the handle of a lever.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include "engine/physics/Rigidbody2D.h"

class SwitchOnMovePlatform : public Component {
  RQ_COMPONENT(SwitchOnMovePlatform)

 public:
  static constexpr float kRestAngle = 45.f;
  static constexpr float kFlipSeconds = 0.5f;
  // Sideways speed (m/s) of the blow that flips it.
  static constexpr float kFlipSpeed = 1.f;

  // The running flip, empty when at rest.
  TweenHandle move;
  bool canTouch = true;
  // Degrees per second given by C().
  float speed = 90.f;
  Ref<Rigidbody2D> rb;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("canTouch", &SwitchOnMovePlatform::canTouch);
    f.Add("speed", &SwitchOnMovePlatform::speed);
    f.Add("rb", &SwitchOnMovePlatform::rb);
  }

  // For content to bind: turn to -45 degrees.
  void A();
  // For content to bind: spin toward the nearer rest side.
  void C();
  bool IsFlipping() const { return move.IsActive(); }

  void Awake() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  float Angle360() const;
  void Flip(float to);
};

#pragma once
// A spear, a row of spikes or anything else that hurts the ball for as long as it touches
// it: a heart when the touch begins, and another at every physics step after that while the
// touch lasts, which the ball's own protection spaces out to one heart every two seconds.
//
// As a switch device it hangs until switched (either way): then its body turns dynamic and
// it drops on whatever is below.
#include "ball/ICollisionBall.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "mechanisms/IOnOffSwitch.h"

class Rigidbody2D;

class Spear : public Component, public ICollisionBall, public IOnOffSwitch {
  RQ_COMPONENT(Spear)

 public:
  // Its body (default: the body on this object).
  Ref<Rigidbody2D> rigi2D;
  // Off: only a touch that begins hurts. A boulder that rolls into a ball holding against it
  // would otherwise pin it there and take a heart every two seconds until none are left.
  bool hurtWhileTouching = true;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("rigi2D", &Spear::rigi2D);
    f.Add("hurtWhileTouching", &Spear::hurtWhileTouching);
  }

  void CollisionBall(Ball* ball) override;
  void OnOff(bool On) override;

  void Awake() override;
  void OnCollisionStay2D(const Collision2D& collision) override;
};

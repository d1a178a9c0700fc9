#pragma once
// Wheel art that turns as fast as the vehicle under it goes: a wheel of `radius` rolling
// without slipping, forward when the body moves right. Put it on the wheel's sprite object;
// it follows the nearest body at or above it (the car's chassis, a rope car's pulley). A
// stopped car's wheels stand still.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class Rigidbody2D;

class WheelSpin : public Component {
  RQ_COMPONENT(WheelSpin)

 public:
  float radius = 0.4f;     // units
  Ref<Rigidbody2D> body;  // default: the nearest body at or above the wheel

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("radius", &WheelSpin::radius);
    f.Add("body", &WheelSpin::body);
  }

  // Degrees per second it turns at the body's present speed (negative: clockwise).
  float TurnRate() const;

  void Awake() override;
  void Update() override;
};

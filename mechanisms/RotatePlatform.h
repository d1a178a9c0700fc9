#pragma once
// The turning platforms: a kinematic body spun by angular velocity (degrees per second).
#include "mechanisms/MovePlatform.h"

class RotatePlatform : public MovePlatform {
 public:
  template <class F>
  static void DeclareFields(F& f) {
    MovePlatform::DeclareFields(f);
  }

 protected:
  // The local angle about the depth axis, in [0, 360).
  float Angle360() const;
  void SetAngularVelocity(float degreesPerSecond);
  void SetAngle(float degrees);
};

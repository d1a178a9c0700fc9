#pragma once
// A bullet that can be sent along a direction (the bullets implement it): how a boss fires
// the bullets it makes from a template without knowing what kind they are.
#include "engine/core/Math.h"

class IBulletFire {
 public:
  virtual ~IBulletFire() = default;
  // Flies along `dir` (normalised by the bullet) until it meets something or its time is up.
  virtual void FireDirection(Vector2 dir) = 0;
};

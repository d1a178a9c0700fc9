#pragma once
// What the level needs of a boss (the boss component implements it): where and when it
// enters, its hint animation, the body that is held still while it grows in, and its
// hearts for the HUD's bar.
#include "engine/core/Math.h"

class Rigidbody2D;

class IBoss {
 public:
  virtual ~IBoss() = default;
  // World position at which the boss and its entrance appear.
  virtual Vector2 AppearPosition() const = 0;
  // Seconds from the level's set-up until the boss shows up.
  virtual float DelayAppearTime() const = 0;
  // Fades out the hint animation shown until the boss appears (nothing without one).
  virtual void HideTutorial() = 0;
  // The body that moves the boss, or nullptr.
  virtual Rigidbody2D* MoveBody() const = 0;
};

#pragma once
// The level camera's short travels, as level objects ask for them: a lever shows the lift it
// calls, then the camera returns to the ball. The level scene's manager provides it in the
// world's services; outside the level scene there is none, and the travel is skipped.
class Transform;

class ICinematicCamera {
 public:
  virtual ~ICinematicCamera() = default;
  // Travel to `target` over `seconds`, hold a moment, travel back.
  virtual void MoveToTarget(Transform* target, float seconds) = 0;
};

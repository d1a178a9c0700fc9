#pragma once
// Implemented by level objects that react when the ball enters their trigger area
// (checkpoints, the gate, pickups, the fall-out zone...). The ball calls it only while it is
// in play (Active or Protect).
class Ball;

class ITriggerBall {
 public:
  virtual ~ITriggerBall() = default;
  virtual void TriggerBall(Ball* ball) = 0;
};

#pragma once
// Implemented by level objects that react when the ball begins a solid contact with them
// (hazards, enemies, carriers...), and when the ball takes off from them with the jump
// control. The ball calls it only while it is in play (Active or Protect).
class Ball;

class ICollisionBall {
 public:
  virtual ~ICollisionBall() = default;
  virtual void CollisionBall(Ball* ball) = 0;
};

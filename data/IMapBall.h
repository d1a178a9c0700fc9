#pragma once
// What a map knows of its ball: the map (data/) names the ball object of its level, and the
// ball (ball/, above it) is the component found there. The map's "ball" field is resolved to
// this interface, so a path to an object without a ball is still reported as the content error.
class Ball;

class IMapBall {
 public:
  virtual ::Ball* AsBall() = 0;

 protected:
  ~IMapBall() = default;
};

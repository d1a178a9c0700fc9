#pragma once
// Marker for objects the jump control cannot launch the ball from: they launch it
// themselves (the mushroom), and a second take-off would stack on top of theirs.
class Ijump {
 public:
  virtual ~Ijump() = default;
};

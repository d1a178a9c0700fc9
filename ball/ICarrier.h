#pragma once
// Marks a component whose object carries the ball (a car, a cart, a moving carrier): a ball
// parented under such an object counts as carried. Carriers implement it next to Component:
//   class Car : public Component, public ICarrier { ... };
class ICarrier {
 protected:
  ~ICarrier() = default;

 public:
  // Polymorphic so the ball can find it on an object's components.
  virtual bool CarriesBall() const { return true; }
};

#pragma once
// A buffer at the end of a car's track: a car (or any switch device) whose part runs into it
// is switched off.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class StopCar : public Component {
  RQ_COMPONENT(StopCar)

 public:
  template <class F>
  static void DeclareFields(F& f) {}

  void OnCollisionEnter2D(const Collision2D& collision) override;
};

#pragma once
// Slides its object along one axis at a steady speed, moving the position directly (clouds,
// conveyor decorations, a platform without a body of its own).
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class AutoMovePosition : public Component {
  RQ_COMPONENT(AutoMovePosition)

 public:
  float speed = 1.f;
  bool Move = true;
  bool AxistY = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("speed", &AutoMovePosition::speed);
    f.Add("Move", &AutoMovePosition::Move);
    f.Add("AxistY", &AutoMovePosition::AxistY);
  }

  void FixedUpdate() override;
};

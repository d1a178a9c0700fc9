#pragma once
// Turns its object about the depth axis at `angle` degrees per second while `CanRotate`.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class AutoRotation : public Component {
  RQ_COMPONENT(AutoRotation)

 public:
  float angle = 90.f;
  bool CanRotate = true;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("angle", &AutoRotation::angle);
    f.Add("CanRotate", &AutoRotation::CanRotate);
  }

  void FixedUpdate() override;
};

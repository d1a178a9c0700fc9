#pragma once
// A box that is slowed by water: entering a trigger tagged "Water" sets its body's drag, so
// that it settles on the surface as a stepping stone instead of bobbing about. The drag stays.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class Rigidbody2D;

class BoxWater : public Component {
  RQ_COMPONENT(BoxWater)

 public:
  float drag = 3.f;  // linear damping in the water, 1/s
  Ref<Rigidbody2D> rg2d;  // default: the body on the same object

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("drag", &BoxWater::drag);
    f.Add("rg2d", &BoxWater::rg2d);
  }

  void Awake() override;
  void OnTriggerEnter2D(Collider2D* other) override;
};

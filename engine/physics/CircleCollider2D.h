#pragma once
// A circle. Under a non-uniform scale it stays a circle, sized by the larger axis scale.
#include "engine/physics/Collider2D.h"

class CircleCollider2D final : public Collider2D {
  RQ_COMPONENT(CircleCollider2D)

 public:
  // Metres before the Transform's scale. Default 0.5.
  float radius() const { return circleRadius; }
  void SetRadius(float localRadius);

  template <class F>
  static void DeclareFields(F& f) {
    Collider2D::DeclareFields(f);
    f.Add("radius", &CircleCollider2D::circleRadius).Positive();
  }

 protected:
  void BuildShapes(ShapeBuilder& builder) const override;

 private:
  float circleRadius = 0.5f;
};

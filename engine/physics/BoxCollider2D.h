#pragma once
// A rectangle centred on `offset`.
#include "engine/physics/Collider2D.h"

class BoxCollider2D final : public Collider2D {
  RQ_COMPONENT(BoxCollider2D)

 public:
  // Width and height in metres before the Transform's scale. Default (1, 1).
  Vector2 size() const { return boxSize; }
  void SetSize(Vector2 localSize);
  // Rounds the corners: the box grows by this many metres on every side (Box2D's 0.01 m
  // polygon skin comes on top). Default 0.
  float edgeRadius() const { return roundness; }
  void SetEdgeRadius(float metres);

  template <class F>
  static void DeclareFields(F& f) {
    Collider2D::DeclareFields(f);
    f.Add("size", &BoxCollider2D::boxSize).Positive();
    f.Add("edgeRadius", &BoxCollider2D::roundness).NonNegative();
  }

 protected:
  void BuildShapes(ShapeBuilder& builder) const override;

 private:
  Vector2 boxSize{1.f, 1.f};
  float roundness = 0.f;
};

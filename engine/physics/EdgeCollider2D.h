#pragma once
// An open line of segments, for ground and walls. It has no inside: it blocks from both
// sides, and smoothly, so a box sliding along it does not catch on the joints.
// A line whose last point repeats the first is closed into a loop.
#include <vector>

#include "engine/physics/Collider2D.h"

class EdgeCollider2D final : public Collider2D {
  RQ_COMPONENT(EdgeCollider2D)

 public:
  // At least two points in the object's local space (metres before scale). Points closer
  // than 5 mm to the previous one are dropped. Default: (-0.5, 0) to (0.5, 0).
  const std::vector<Vector2>& points() const { return line; }
  void SetPoints(std::vector<Vector2> localPoints);

  template <class F>
  static void DeclareFields(F& f) {
    Collider2D::DeclareFields(f);
    f.Add("points", &EdgeCollider2D::line);
  }

 protected:
  void BuildShapes(ShapeBuilder& builder) const override;

 private:
  std::vector<Vector2> line{{-0.5f, 0.f}, {0.5f, 0.f}};
};

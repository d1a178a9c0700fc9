#pragma once
// A closed outline of any simple polygon. Box2D only takes convex pieces of up to 8
// corners, so a concave or larger outline is cut into such pieces once, when the points are
// set; the pieces make one collider (one set of contact events, one hit per cast).
// An outline that crosses itself or has no area is reported in the log and left out.
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"

class PolygonCollider2D final : public Collider2D {
  RQ_COMPONENT(PolygonCollider2D)

 public:
  // Corners in the object's local space (metres before scale), in either winding order,
  // without repeating the first point. Default: a 1 × 1 square.
  const std::vector<Vector2>& points() const { return path; }
  void SetPoints(std::vector<Vector2> localPoints);
  // The convex pieces the outline was cut into (local space, counter-clockwise).
  const std::vector<std::vector<Vector2>>& convexPieces() const;

  template <class F>
  static void DeclareFields(F& f) {
    Collider2D::DeclareFields(f);
    f.Add("points", &PolygonCollider2D::path).Outline();
  }

 protected:
  void BuildShapes(ShapeBuilder& builder) const override;

 private:
  void Decompose() const;

  std::vector<Vector2> path{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  mutable std::vector<std::vector<Vector2>> pieces;
  mutable std::vector<Vector2> decomposedPath;  // the path `pieces` were made from
  mutable std::string decomposeError;
  mutable bool decomposed = false;
};

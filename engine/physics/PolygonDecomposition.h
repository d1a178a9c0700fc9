#pragma once
// Cuts a simple polygon into convex pieces of at most a given number of corners: ear
// clipping into triangles, then neighbouring pieces are merged while the result stays convex
// and small enough (Hertel–Mehlhorn). Good enough for level outlines of tens of points.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class PolygonDecomposition {
 public:
  struct Result {
    std::vector<std::vector<Vector2>> pieces;  // counter-clockwise
    std::string error;  // empty when the whole outline was cut
  };
  // `maxCorners` >= 3. Repeated and collinear points are dropped first; either winding works.
  static Result Decompose(const std::vector<Vector2>& outline, int maxCorners);
  // Twice the signed area (positive = counter-clockwise).
  static float SignedArea2(const std::vector<Vector2>& points);
  static bool IsConvex(const std::vector<Vector2>& ccwPoints);
};

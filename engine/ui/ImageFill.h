#pragma once
// Shapes of partly filled images, in the unit square of the image (u right, v UP, 0..1).
// Radial fills sweep by angle from an edge, like a clock hand: 0.25 from the top,
// clockwise, is the top-right quarter.
#include <vector>

#include "engine/core/Math.h"

class ImageFill {
 public:
  enum class Method { Horizontal, Vertical, Radial360 };
  // Radial origins, where the sweep starts.
  static constexpr int kOriginBottom = 0;
  static constexpr int kOriginRight = 1;
  static constexpr int kOriginTop = 2;
  static constexpr int kOriginLeft = 3;

  // The filled part of a linear fill: origin 0 grows from the left (or bottom), 1 from the
  // right (or top).
  static Rect LinearRect(Method method, int origin, float amount);
  // Fan around the centre: the first point is the centre, the rest walk the boundary of
  // the filled sector in order. Empty for nothing filled.
  static std::vector<Vector2> RadialFan(float amount, int origin, bool clockwise);
  static float PolygonArea(const std::vector<Vector2>& points);
};

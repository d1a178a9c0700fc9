#pragma once
// Axis-aligned box in world space (metres), as collider bounds and overlap tests report it.
#include "engine/core/Math.h"

struct Bounds2D {
  Vector2 min;
  Vector2 max;

  constexpr Vector2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  constexpr Vector2 size() const { return max - min; }
  constexpr Vector2 extents() const { return (max - min) * 0.5f; }
  constexpr bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  constexpr bool Intersects(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  constexpr bool operator==(const Bounds2D&) const = default;
};

/*
 * Stores a line and turns it into shapes: points go to the body's frame, near-duplicates are
 * dropped, a repeated end closes the loop, and two opposed chains reach the builder.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

RQ_REGISTER_COMPONENT(EdgeCollider2D)

void EdgeCollider2D::SetPoints(std::vector<Vector2> localPoints) {
  line = std::move(localPoints);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& builder) const {
  // Box2D chains are smooth but one-sided; one chain each way makes a two-sided line that
  // still lets bodies slide over its joints.
  std::vector<b2Vec2> v;
  v.reserve(line.size());
  const Vector2 o = offset();
  // 1.0201 is 1.01 squared: the limit sits 1% above the slop, at 5.05 mm.
  const float minGap2 = 1.0201f * b2_linearSlop * b2_linearSlop;  // Box2D asserts on closer points
  for (const Vector2& lp : line) {
    const Vector2 p = builder.toBody().Apply(lp + o);
    if (!b2IsValid(p.x) || !b2IsValid(p.y)) {
      builder.Error("a point is not a number; the line is left out");
      return;
    }
    const b2Vec2 q(p.x, p.y);
    // Measured from the last kept point: of points at 0, 3 and 6 mm, the first and third stay.
    if (!v.empty() && b2DistanceSquared(v.back(), q) <= minGap2) continue;
    v.push_back(q);
  }
  bool loop = false;
  // Four, because dropping the repeat must leave the three points a loop needs.
  if (v.size() >= 4 && b2DistanceSquared(v.front(), v.back()) <= minGap2) {
    v.pop_back();
    loop = true;
  }
  if (v.size() < 2) {
    builder.Error("needs at least two points 5 mm apart; the line is left out");
    return;
  }
  const int n = static_cast<int>(v.size());
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) std::reverse(v.begin(), v.end());
    b2ChainShape chain;
    if (loop) {
      chain.CreateLoop(v.data(), n);
    } else {
      // Ghost points prolong the end segments straight: (0, 0), (1, 0) gives (-1, 0).
      const b2Vec2 before = v[0] + (v[0] - v[1]);
      const b2Vec2 after = v[static_cast<size_t>(n - 1)] + (v[static_cast<size_t>(n - 1)] - v[static_cast<size_t>(n - 2)]);
      chain.CreateChain(v.data(), n, before, after);
    }
    builder.Add(chain);
  }
}

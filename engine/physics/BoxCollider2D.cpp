/*
 * Turns size, offset and rounding into one Box2D polygon in the body's frame. The setters ignore
 * values that are not finite or not new, then ask for a rebuild, which ends in BuildShapes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

RQ_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::SetSize(Vector2 localSize) {
  if (!std::isfinite(localSize.x) || !std::isfinite(localSize.y) || localSize == boxSize) return;
  boxSize = localSize;
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float metres) {
  if (!std::isfinite(metres) || metres == roundness) return;
  roundness = std::max(0.f, metres);
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& builder) const {
  // Scaled to nothing on purpose (something waiting to grow in): no shape until it grows.
  if (builder.radiusScale() == 0.f) return;
  const float hx = std::fabs(boxSize.x) * 0.5f, hy = std::fabs(boxSize.y) * 0.5f;
  const Vector2 o = offset();
  // Size (2, 1) with offset (0.5, 0) spans x from -0.5 to 1.5. Each corner is mapped by itself, so
  // rotation and mirroring carry over.
  const Vector2 local[4] = {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
  b2Vec2 corners[4];
  for (int i = 0; i < 4; ++i) {
    const Vector2 p = builder.toBody().Apply(local[i]);
    corners[i].Set(p.x, p.y);
  }
  if (!ShapeBuilder::ValidPolygon(corners, 4)) {
    builder.Error("the size (after scaling) must be at least 5 mm each way; the box is left out");
    return;
  }
  b2PolygonShape shape;
  shape.Set(corners, 4);
  // Set after the corners, on top of the skin: rounding 0.1 at scale 2 gives 0.2 + 0.01.
  shape.m_radius = b2_polygonRadius + std::max(0.f, roundness) * builder.radiusScale();
  builder.Add(shape);
}

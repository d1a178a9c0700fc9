/*
 * Builds one Box2D circle from radius and offset, rebuilt whenever SetRadius stores a new finite
 * value.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

RQ_REGISTER_COMPONENT(CircleCollider2D)

void CircleCollider2D::SetRadius(float localRadius) {
  if (!std::isfinite(localRadius) || localRadius == circleRadius) return;
  circleRadius = localRadius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& builder) const {
  // Scaled to nothing on purpose (something waiting to grow in): no shape until it grows.
  if (builder.radiusScale() == 0.f) return;
  // Radius 0.5 under axis scales 2 and 3 becomes 1.5.
  const float r = std::fabs(circleRadius) * builder.radiusScale();
  // Written as a negated comparison so that NaN is refused too.
  if (!(r > 0.f) || !std::isfinite(r)) {
    builder.Error("the radius (after scaling) must be above 0; the circle is left out");
    return;
  }
  const Vector2 c = builder.toBody().Apply(offset());
  b2CircleShape shape;
  shape.m_p.Set(c.x, c.y);
  shape.m_radius = r;
  builder.Add(shape);
}

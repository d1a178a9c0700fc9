/*
 * Computes the filled part of the unit square, as a rectangle for linear fills and a triangle fan
 * for radial ones. The fan joins the two ends of the sweep through the square's corners between
 * them, so its outline follows the sides.
 */
#include "engine/ui/ImageFill.h"

#include <cmath>

Rect ImageFill::LinearRect(Method method, int origin, float amount) {
  const float a = Mathf::Clamp01(amount);
  if (method == Method::Vertical) return origin == 1 ? Rect{0.f, 1.f - a, 1.f, a} : Rect{0.f, 0.f, 1.f, a};
  return origin == 1 ? Rect{1.f - a, 0.f, a, 1.f} : Rect{0.f, 0.f, a, 1.f};
}

namespace {

// Where a ray from the centre at `deg` leaves the unit square.
Vector2 Edge(float deg) {
  const float r = deg * Mathf::Deg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  // Scales the larger component to 0.5, which lands on a side: at 45 degrees both reach 0.5, the
  // corner (1, 1).
  const float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * t, 0.5f + s * t};
}

}  // namespace

std::vector<Vector2> ImageFill::RadialFan(float amount, int origin, bool clockwise) {
  const float a = Mathf::Clamp01(amount);
  if (a <= 0.f) return {};
  float start = -90.f;
  switch (origin) {
    case kOriginRight: start = 0.f; break;
    case kOriginTop: start = 90.f; break;
    case kOriginLeft: start = 180.f; break;
    default: start = -90.f; break;
  }
  const float sweep = a * 360.f * (clockwise ? -1.f : 1.f);
  std::vector<Vector2> fan{{0.5f, 0.5f}, Edge(start)};
  // Corners sit at 45 + 90k degrees; walk those strictly inside the sweep, in order.
  const float step = clockwise ? -90.f : 90.f;
  // First corner at or beyond the start in the sweep's direction: clockwise from 90, floor(0.5) *
  // 90 + 45 = 45.
  float corner = clockwise ? std::floor((start - 45.f) / 90.f) * 90.f + 45.f : std::ceil((start - 45.f) / 90.f) * 90.f + 45.f;
  if (corner == start) corner += step;
  for (int i = 0; i < 5; ++i, corner += step) {
    const float travelled = (corner - start) / (sweep == 0.f ? 1.f : sweep);
    // A clockwise quarter from the top gives -45 / -90 = 0.5, so that corner is kept; the next
    // gives 1.5 and ends the walk.
    if (travelled <= 0.f || travelled >= 1.f) break;
    fan.push_back(Edge(corner));
  }
  fan.push_back(Edge(start + sweep));
  return fan;
}

float ImageFill::PolygonArea(const std::vector<Vector2>& p) {
  float twice = 0.f;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) * 0.5f;
}

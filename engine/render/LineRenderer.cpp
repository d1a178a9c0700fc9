/*
 * Turns a list of points into one thick polyline in screen space. Drawing and the culling box both
 * place points through WorldPoint, so they agree on where the line is whichever space the points
 * are stored in.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Draw.h"

RQ_REGISTER_COMPONENT(LineRenderer)

void LineRenderer::SetPosition(int index, Vector2 p) {
  if (index >= 0 && index < positionCount()) points[static_cast<size_t>(index)] = p;
}

Vector2 LineRenderer::WorldPoint(size_t index) const {
  return useWorldSpace ? points[index] : transform()->World().Apply(points[index]);
}

bool LineRenderer::WorldBounds(Rect& out) const {
  // Without a box the render pass does not cull the line; Render then returns at once.
  if (points.empty()) return false;
  Vector2 lo = WorldPoint(0), hi = lo;
  for (size_t i = 1; i < points.size(); ++i) {
    const Vector2 p = WorldPoint(i);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const float pad = width;  // mitred corners reach out further than half the width
  out = {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
  return true;
}

void LineRenderer::Render(const RenderView& view) {
  if (points.size() < 2 || width <= 0.f || color.a <= 0.f) return;
  screen.clear();
  for (size_t i = 0; i < points.size(); ++i) screen.push_back(view.ToScreen(WorldPoint(i)));
  // Two points are not closed, as the loop would only retrace the same segment.
  Draw::Polyline(screen, width * view.pixelsPerUnit, color, loop && points.size() > 2);
}

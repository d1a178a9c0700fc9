#pragma once
// How the world maps onto the screen for one drawing pass: the camera's view centre and
// scale, plus an extra world offset that repeated backgrounds use to draw one layer again
// and again. Screen points are pixels with y DOWN from the top-left corner.
#include "engine/core/Math.h"

struct RenderView {
  Vector2 center;               // world point at the middle of the screen
  float pixelsPerUnit = 72.f;   // screen pixels per world unit
  Vector2 screenSize{1280.f, 720.f};
  Vector2 worldOffset;          // added to every world position drawn in this pass
  Rect worldRect;               // what the screen shows, in world units (y = bottom)
  // Leave out what lies outside worldRect (off only to check that culling hides nothing).
  bool cull = true;

  Vector2 ToScreen(Vector2 world) const {
    const Vector2 w = world + worldOffset;
    return {(w.x - center.x) * pixelsPerUnit + screenSize.x * 0.5f,
            screenSize.y * 0.5f - (w.y - center.y) * pixelsPerUnit};
  }
  // True when world bounds (before the pass offset) overlap the visible area.
  bool Visible(const Rect& bounds) const {
    const float x = bounds.x + worldOffset.x, y = bounds.y + worldOffset.y;
    return x <= worldRect.x + worldRect.width && x + bounds.width >= worldRect.x &&
           y <= worldRect.y + worldRect.height && y + bounds.height >= worldRect.y;
  }
};

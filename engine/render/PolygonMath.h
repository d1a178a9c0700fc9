#pragma once
// Polygon helpers for filled shapes and terrain: triangulation of simple polygons and
// clipping against axis-aligned cells (so a tiling texture can be laid cell by cell).
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace PolygonMath {

// Twice the signed area; positive for counter-clockwise points in a y-up frame.
float SignedArea2(std::span<const Vector2> points);
// True when no two edges of the closed outline cross (touching is allowed).
bool IsSimple(std::span<const Vector2> points);
// Ear clipping of a simple polygon (either winding; collinear and repeated points allowed).
// Appends triangle indices into `out`; returns false, appending nothing, when the outline
// crosses itself.
bool Triangulate(std::span<const Vector2> points, std::vector<int>& out);
// Clips a convex polygon to the rectangle [minX, maxX] x [minY, maxY]; `out` is replaced.
void ClipConvexToRect(std::span<const Vector2> polygon, float minX, float minY, float maxX, float maxY,
                      std::vector<Vector2>& out);

// Axis-aligned box around the points (x, y = minimum corner).
Rect Bounds(std::span<const Vector2> points);

}  // namespace PolygonMath

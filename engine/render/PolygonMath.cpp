/*
 * Pure geometry on point lists, keeping nothing between calls but per-thread scratch buffers. The
 * sign of one cross product does most of the work: it tells which way a corner turns, on which
 * side of an edge a point lies and whether two edges cross. Triangulate rejects crossing outlines
 * with IsSimple, then uses SignedArea2 to order its ring so that the ear tests can assume
 * counter-clockwise points.
 */
#include "engine/render/PolygonMath.h"

#include <algorithm>
#include <cmath>

namespace PolygonMath {

// Sums one cross product per edge, the last edge wrapping to the first point. The unit square
// (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2.
float SignedArea2(std::span<const Vector2> p) {
  float a = 0.f;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vector2& u = p[i];
    const Vector2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // Counter-clockwise triangle; points on an edge count as inside so that no ear is cut
  // across a vertex lying on it.
  return Cross(a, b, p) >= 0.f && Cross(b, c, p) >= 0.f && Cross(c, a, p) >= 0.f;
}

}  // namespace

bool IsSimple(std::span<const Vector2> p) {
  const size_t n = p.size();
  // Each edge must have the other's ends strictly on opposite sides; a touching point gives a
  // cross product of 0 and so does not count.
  auto properCross = [](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0.f && d2 < 0.f) || (d1 < 0.f && d2 > 0.f)) && ((d3 > 0.f && d4 < 0.f) || (d3 < 0.f && d4 > 0.f));
  };
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a = p[i], b = p[(i + 1) % n];
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (properCross(a, b, p[j], p[(j + 1) % n])) return false;
    }
  }
  return true;
}

bool Triangulate(std::span<const Vector2> points, std::vector<int>& out) {
  const int n = static_cast<int>(points.size());
  if (n < 3) return n == 0;
  if (!IsSimple(points)) return false;
  thread_local std::vector<int> ring;
  ring.clear();
  const bool ccw = SignedArea2(points) >= 0.f;
  // Clockwise input is walked backwards. The indices still refer to the caller's points, but the
  // triangles come out counter-clockwise.
  for (int i = 0; i < n; ++i) ring.push_back(ccw ? i : n - 1 - i);
  int guard = 0;
  // Each pass removes one vertex, an ear tip or a flat corner, and the search restarts from the
  // front. A pentagon without flat corners takes two passes and yields three triangles.
  while (ring.size() > 3 && guard < n * n) {
    ++guard;
    const int m = static_cast<int>(ring.size());
    bool cut = false;
    for (int i = 0; i < m; ++i) {
      const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      const Vector2 a = points[ia], b = points[ib], c = points[ic];
      const float turn = Cross(a, b, c);
      if (std::fabs(turn) < 1e-9f) {  // collinear or repeated: drop the middle point
        ring.erase(ring.begin() + i);
        cut = true;
        break;
      }
      if (turn < 0.f) continue;  // reflex corner
      bool empty = true;
      for (int j = 0; j < m && empty; ++j) {
        const int k = ring[j];
        if (k == ia || k == ib || k == ic) continue;
        const Vector2 p = points[k];
        // A repeated point has another index but the same position; counted as inside, it would
        // block the ears that touch it.
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + i);
      cut = true;
      break;
    }
    if (!cut) return false;  // self-crossing outline: no ear left
  }
  if (ring.size() == 3 && std::fabs(Cross(points[ring[0]], points[ring[1]], points[ring[2]])) >= 1e-9f)
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return true;
}

void ClipConvexToRect(std::span<const Vector2> polygon, float minX, float minY, float maxX, float maxY,
                      std::vector<Vector2>& out) {
  thread_local std::vector<Vector2> work;
  // `polygon` must not be a view of `out`, which is overwritten here.
  out.assign(polygon.begin(), polygon.end());
  // One pass per rectangle side: keep what lies on the inner side of `inside(p) >= 0`.
  auto clip = [&](auto inside, auto intersect) {
    work.swap(out);
    out.clear();
    const size_t n = work.size();
    for (size_t i = 0; i < n; ++i) {
      const Vector2 cur = work[i], prev = work[(i + n - 1) % n];
      const bool curIn = inside(cur) >= 0.f, prevIn = inside(prev) >= 0.f;
      if (curIn) {
        // The crossing point goes in before the current one, which keeps the outline in order.
        if (!prevIn) out.push_back(intersect(prev, cur));
        out.push_back(cur);
      } else if (prevIn) {
        out.push_back(intersect(prev, cur));
      }
    }
  };
  auto atX = [](float x) {
    return [x](Vector2 a, Vector2 b) {
      // Called only for ends on different sides of the line, so the divisor is not zero. From
      // (0,0) to (4,2) with x = 1, t is 0.25 and the result is (1, 0.5).
      float t = (x - a.x) / (b.x - a.x);
      return Vector2{x, a.y + (b.y - a.y) * t};
    };
  };
  auto atY = [](float y) {
    return [y](Vector2 a, Vector2 b) {
      float t = (y - a.y) / (b.y - a.y);
      return Vector2{a.x + (b.x - a.x) * t, y};
    };
  };
  clip([&](Vector2 p) { return p.x - minX; }, atX(minX));
  if (out.empty()) return;
  clip([&](Vector2 p) { return maxX - p.x; }, atX(maxX));
  if (out.empty()) return;
  clip([&](Vector2 p) { return p.y - minY; }, atY(minY));
  if (out.empty()) return;
  clip([&](Vector2 p) { return maxY - p.y; }, atY(maxY));
}

Rect Bounds(std::span<const Vector2> points) {
  if (points.empty()) return {};
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (Vector2 p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace PolygonMath

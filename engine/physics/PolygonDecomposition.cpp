/*
 * Cuts a simple outline into convex, counter-clockwise polygons with a limited number of corners.
 * The outline is cleaned, checked for crossings and area, and turned counter-clockwise, in that
 * order, because the later sign tests rely on this winding. If it is not already one usable piece,
 * ears are clipped off as triangles and neighbours are then merged greedily. Until the end the
 * pieces are lists of indices into one point array, so shared edges are found by exact comparison.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace {
// Positive when o, a, b turn counter-clockwise, negative when clockwise, zero when on one line;
// (0,0), (1,0), (0,1) gives 1, twice the triangle's area.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Drops repeated points and points on a straight line between their neighbours.
std::vector<Vector2> Clean(const std::vector<Vector2>& in) {
  std::vector<Vector2> pts;
  pts.reserve(in.size());
  for (const Vector2& p : in) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!pts.empty() && (pts.back() - p).SqrMagnitude() < 1e-10f) continue;
    pts.push_back(p);
  }
  while (pts.size() > 1 && (pts.front() - pts.back()).SqrMagnitude() < 1e-10f) pts.pop_back();
  // Removing a point gives its neighbours new neighbours, so the scan starts over until a full
  // pass removes nothing.
  bool changed = true;
  while (changed && pts.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      const Vector2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
      const float scale = (b - a).Magnitude() * (c - b).Magnitude();
      const bool backtrack = Vector2::Dot(b - a, c - b) < 0.f;
      // Scaled by both edge lengths, the limit is on the sine of the turn and does not depend on
      // the outline's size. A spike that folds straight back also has a sine near zero, so the dot
      // product is what keeps it.
      if (std::fabs(Cross(a, b, c)) <= 1e-6f * scale && !backtrack) {
        pts.erase(pts.begin() + static_cast<long>(i));
        changed = true;
        break;
      }
    }
  }
  return pts;
}

// Whether two edges of the outline that do not share a corner cross or touch.
bool SegmentsMeet(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // Each segment's ends lie strictly on opposite sides of the other: a proper crossing. Zeros fall
  // through to the touch test below.
  if (((d1 > 0.f && d2 < 0.f) || (d1 < 0.f && d2 > 0.f)) && ((d3 > 0.f && d4 < 0.f) || (d3 < 0.f && d4 > 0.f)))
    return true;
  auto onSegment = [](Vector2 p, Vector2 q, Vector2 r) {  // r on pq, given collinear
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  return (d1 == 0.f && onSegment(c, d, a)) || (d2 == 0.f && onSegment(c, d, b)) ||
         (d3 == 0.f && onSegment(a, b, c)) || (d4 == 0.f && onSegment(a, b, d));
}

// Edge i runs from corner i to corner i + 1, and starting j at i + 2 leaves out the edge that
// shares its end corner. A triangle has no pair left to test.
bool CrossesItself(const std::vector<Vector2>& pts) {
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsMeet(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return true;
    }
  return false;
}

// Whether p lies inside or on the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // The slack counts points on the border, or a rounding error outside it, as inside, so they
  // block an ear.
  const float eps = -1e-7f;
  return Cross(a, b, p) >= eps && Cross(b, c, p) >= eps && Cross(c, a, p) >= eps;
}

// Expects counter-clockwise order: a right turn beyond the tolerance fails, while flat corners
// pass.
bool ConvexIndices(const std::vector<Vector2>& pts, const std::vector<int>& poly) {
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a = pts[static_cast<size_t>(poly[i])];
    const Vector2 b = pts[static_cast<size_t>(poly[(i + 1) % n])];
    const Vector2 c = pts[static_cast<size_t>(poly[(i + 2) % n])];
    const float scale = (b - a).Magnitude() * (c - b).Magnitude();
    if (Cross(a, b, c) < -1e-6f * scale) return false;
  }
  return true;
}

// Joins two pieces that share the edge a→b (in `p`) / b→a (in `q`); empty when they do not.
std::vector<int> Join(const std::vector<int>& p, const std::vector<int>& q) {
  const size_t np = p.size(), nq = q.size();
  for (size_t i = 0; i < np; ++i) {
    const int a = p[i], b = p[(i + 1) % np];
    for (size_t j = 0; j < nq; ++j) {
      // A counter-clockwise neighbour walks the shared edge the other way. {0,1,2} and {0,2,3}
      // share 2→0 and give {0,1,2,3}.
      if (q[j] != b || q[(j + 1) % nq] != a) continue;
      std::vector<int> out;
      out.reserve(np + nq - 2);
      for (size_t k = 0; k < np; ++k) out.push_back(p[(i + 1 + k) % np]);  // b ... a
      for (size_t k = 2; k < nq; ++k) out.push_back(q[(j + k) % nq]);  // q's corners after a, before b
      return out;
    }
  }
  return {};
}
}  // namespace

float PolygonDecomposition::SignedArea2(const std::vector<Vector2>& pts) {
  float a = 0.f;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vector2 p = pts[i], q = pts[(i + 1) % pts.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

bool PolygonDecomposition::IsConvex(const std::vector<Vector2>& pts) {
  std::vector<int> idx(pts.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  return ConvexIndices(pts, idx);
}

PolygonDecomposition::Result PolygonDecomposition::Decompose(const std::vector<Vector2>& outline, int maxCorners) {
  Result result;
  maxCorners = std::max(maxCorners, 3);
  std::vector<Vector2> pts = Clean(outline);
  if (pts.size() < 3) {
    result.error = "the outline needs at least 3 distinct corners";
    return result;
  }
  if (CrossesItself(pts)) {
    result.error = "the outline crosses itself; it is left out";
    return result;
  }
  const float area2 = SignedArea2(pts);
  if (std::fabs(area2) < 1e-8f) {
    result.error = "the outline has no area";
    return result;
  }
  if (area2 < 0.f) std::reverse(pts.begin(), pts.end());
  if (static_cast<int>(pts.size()) <= maxCorners && IsConvex(pts)) {
    result.pieces.push_back(pts);
    return result;
  }

  // Ear clipping.
  std::vector<std::vector<int>> polys;
  std::vector<int> ring(pts.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  // Each pass cuts off one corner as a triangle, so a ring of 6 gives three triangles and leaves
  // the last three corners.
  while (ring.size() > 3) {
    const size_t n = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
      const Vector2 a = pts[static_cast<size_t>(ia)], b = pts[static_cast<size_t>(ib)], c = pts[static_cast<size_t>(ic)];
      if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner: not an ear
      bool blocked = false;
      for (size_t k = 0; k < n && !blocked; ++k) {
        const int ik = ring[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        const Vector2 p = pts[static_cast<size_t>(ik)];
        if (p == a || p == b || p == c) continue;  // a corner touching the ear's corner (keyhole)
        blocked = InTriangle(p, a, b, c);
      }
      if (blocked) continue;
      polys.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) {
      // The triangles cut so far are kept, so a result can hold both pieces and an error.
      result.error = "the outline could not be cut completely; the rest was left out";
      break;
    }
  }
  if (ring.size() == 3 && Cross(pts[static_cast<size_t>(ring[0])], pts[static_cast<size_t>(ring[1])],
                                pts[static_cast<size_t>(ring[2])]) > 1e-9f)
    polys.push_back(ring);

  // Merge neighbours while the union stays convex and small enough.
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < polys.size() && !merged; ++i)
      for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
        // The two shared corners count once: with a limit of 8, pieces of 5 and 5 corners fit, 6
        // and 5 do not.
        if (static_cast<int>(polys[i].size() + polys[j].size()) - 2 > maxCorners) continue;
        std::vector<int> joined = Join(polys[i], polys[j]);
        if (joined.empty() || !ConvexIndices(pts, joined)) continue;
        polys[i] = std::move(joined);
        // Erasing shifts the later pieces, so both loops stop and the search starts again; each
        // merge leaves one piece fewer, so this ends.
        polys.erase(polys.begin() + static_cast<long>(j));
        merged = true;
      }
  }
  for (const auto& poly : polys) {
    std::vector<Vector2> piece;
    piece.reserve(poly.size());
    for (int k : poly) piece.push_back(pts[static_cast<size_t>(k)]);
    result.pieces.push_back(std::move(piece));
  }
  return result;
}

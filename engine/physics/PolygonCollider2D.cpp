/*
 * Turns the outline into Box2D polygons: it is cut into convex pieces when they are first asked
 * for, and the cached pieces are moved into the body's space each time shapes are built.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PolygonDecomposition.h"

RQ_REGISTER_COMPONENT(PolygonCollider2D)

void PolygonCollider2D::SetPoints(std::vector<Vector2> localPoints) {
  path = std::move(localPoints);
  decomposed = false;
  ShapeChanged();
}

const std::vector<std::vector<Vector2>>& PolygonCollider2D::convexPieces() const {
  Decompose();
  return pieces;
}

void PolygonCollider2D::Decompose() const {
  // The stored copy is compared too because the registered field points at path itself, so path
  // can change without SetPoints clearing the flag.
  if (decomposed && decomposedPath == path) return;
  PolygonDecomposition::Result r = PolygonDecomposition::Decompose(path, b2_maxPolygonVertices);
  pieces = std::move(r.pieces);
  decomposeError = std::move(r.error);
  decomposedPath = path;
  decomposed = true;
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& builder) const {
  Decompose();
  // An error can come together with pieces: a cut that stopped midway still gives those found so
  // far.
  if (!decomposeError.empty()) builder.Error(decomposeError.c_str());
  const Vector2 o = offset();
  int skipped = 0;
  for (const auto& piece : pieces) {
    b2Vec2 corners[b2_maxPolygonVertices];
    const int n = static_cast<int>(piece.size());
    if (n > b2_maxPolygonVertices) continue;  // the decomposition never makes these
    for (int i = 0; i < n; ++i) {
      const Vector2 p = builder.toBody().Apply(piece[static_cast<size_t>(i)] + o);
      corners[i].Set(p.x, p.y);
    }
    if (!ShapeBuilder::ValidPolygon(corners, n)) {
      ++skipped;
      continue;
    }
    b2PolygonShape shape;
    shape.Set(corners, n);
    builder.Add(shape);
  }
  if (skipped > 0) builder.Error("some pieces are thinner than 5 mm after scaling and were left out");
}

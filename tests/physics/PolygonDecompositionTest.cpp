// Cutting level outlines into the convex pieces Box2D takes.
#include "engine/physics/PolygonDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Corner i sits at angle 2*pi*i/n, starting at (r, 0). Clockwise negates the angle, so the same
// corners come in the opposite order: for n = 4 and r = 1 the second corner is (0, 1), or (0, -1)
// clockwise.
std::vector<Vector2> RegularPolygon(int n, float r, bool clockwise = false) {
  std::vector<Vector2> out;
  for (int i = 0; i < n; ++i) {
    const float a = 2.f * Mathf::PI * static_cast<float>(clockwise ? -i : i) / static_cast<float>(n);
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

// Even corners lie on the outer radius and odd ones on the inner, pi/tips apart. Star(5, 2, 0.8)
// gives 10 corners at 36 degree steps, and the inner ones are dents that no convex piece may span.
std::vector<Vector2> Star(int tips, float outer, float inner) {
  std::vector<Vector2> out;
  for (int i = 0; i < tips * 2; ++i) {
    const float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(tips);
    const float r = i % 2 == 0 ? outer : inner;
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

TEST(PolygonDecompositionTest, PiecesAreConvexSmallAndCoverTheOutline) {
  struct Case {
    std::string name;
    std::vector<Vector2> outline;
    size_t maxPieces;
  };
  // The piece limits are tight. A 16-gon holds 14 triangles and a piece of 8 corners covers 6 of
  // them, so 3 pieces is the fewest possible.
  const std::vector<Case> cases = {
      {"triangle", {{0, 0}, {2, 0}, {1, 1}}, 1},
      {"square drawn clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
      {"16-gon", RegularPolygon(16, 2.f), 3},
      {"16-gon clockwise", RegularPolygon(16, 2.f, true), 3},
      {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 2},
      {"U", {{-2, -1}, {2, -1}, {2, 2}, {1, 2}, {1, 0}, {-1, 0}, {-1, 2}, {-2, 2}}, 3},
      {"star", Star(5, 2.f, 0.8f), 6},
      {"comb", {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
      {"hill with repeated and collinear points",
       {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {4, 0}, {4, 1}, {3, 2}, {2, 1.5f}, {1, 2}, {0, 1}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = PolygonDecomposition::Decompose(c.outline, 8);
    EXPECT_TRUE(r.error.empty()) << r.error;
    ASSERT_FALSE(r.pieces.empty());
    // Cutting into triangles alone would fail here: the comb has 12 corners, hence 10 triangles,
    // but may give only 4 pieces.
    EXPECT_LE(r.pieces.size(), c.maxPieces) << "neighbouring triangles are merged";
    float total = 0.f;
    for (const auto& piece : r.pieces) {
      EXPECT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), 8u);
      EXPECT_TRUE(PolygonDecomposition::IsConvex(piece));
      const float a2 = PolygonDecomposition::SignedArea2(piece);
      EXPECT_GT(a2, 0.f) << "counter-clockwise";
      total += a2;
    }
    // An outline drawn clockwise has a negative signed area while its pieces must be positive,
    // hence the absolute value.
    EXPECT_NEAR(total, std::fabs(PolygonDecomposition::SignedArea2(c.outline)), 1e-3f) << "no gaps, no overlaps";
  }
}

TEST(PolygonDecompositionTest, BadOutlinesAreReported) {
  struct Case {
    std::string name;
    std::vector<Vector2> outline;
    std::string error;
  };
  // The points on a line are all different yet must get the same message as repeated ones, so a
  // point in the middle of a straight run does not count as a corner.
  const std::vector<Case> cases = {
      {"two points", {{0, 0}, {1, 0}}, "at least 3 distinct corners"},
      {"repeated point", {{0, 0}, {0, 0}, {0, 0}}, "at least 3 distinct corners"},
      {"on a line", {{0, 0}, {1, 0}, {3, 0}}, "at least 3 distinct corners"},
      {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "crosses itself"},
      {"five-pointed star drawn in one stroke", {{0, 2}, {1.2f, -1.6f}, {-1.9f, 0.6f}, {1.9f, 0.6f}, {-1.2f, -1.6f}},
       "crosses itself"},
      {"not a number", {{0, 0}, {NAN, 1}, {1, 1}}, "at least 3 distinct corners"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = PolygonDecomposition::Decompose(c.outline, 8);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    // A failed outline gives no partial result, so a caller never gets pieces together with an
    // error.
    EXPECT_TRUE(r.pieces.empty());
  }
}

}  // namespace

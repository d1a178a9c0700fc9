#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"
#include "engine/render/PolygonMath.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TerrainFill.h"
#include "tests/render/RenderTestScene.h"

namespace {

float TriangleArea(const std::vector<Vector2>& p, const std::vector<int>& idx) {
  float sum = 0.f;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vector2 t[3] = {p[idx[i]], p[idx[i + 1]], p[idx[i + 2]]};
    sum += std::fabs(PolygonMath::SignedArea2(t)) * 0.5f;
  }
  return sum;
}

TEST(PolygonMathTest, TriangulationCoversThePolygonExactly) {
  struct Case {
    const char* name;
    std::vector<Vector2> points;
  };
  const std::vector<Case> cases = {
      {"square ccw", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {"square cw", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}},
      {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
      {"slope with collinear points", {{0, 0}, {5, 0}, {10, 0}, {10, 2}, {5, 4}, {0, 4}}},
      {"ground with a pit", {{0, 0}, {10, 0}, {10, 3}, {6, 3}, {6, 1}, {4, 1}, {4, 3}, {0, 3}}},
      {"repeated point", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}},
  };
  for (const Case& c : cases) {
    std::vector<int> idx;
    EXPECT_TRUE(PolygonMath::Triangulate(c.points, idx)) << c.name;
    EXPECT_NEAR(TriangleArea(c.points, idx), std::fabs(PolygonMath::SignedArea2(c.points)) * 0.5f, 1e-4f) << c.name;
  }
  std::vector<int> idx;
  const std::vector<Vector2> bowtie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  EXPECT_FALSE(PolygonMath::Triangulate(bowtie, idx));
}

TEST(PolygonMathTest, ClipToRectKeepsTheInsidePart) {
  const Vector2 tri[] = {{0, 0}, {4, 0}, {0, 4}};
  std::vector<Vector2> out;
  struct Case {
    float x0, y0, x1, y1;
    float area;
  };
  for (const Case c : {Case{0, 0, 4, 4, 8.f}, Case{0, 0, 2, 2, 4.f}, Case{2, 2, 4, 4, 0.f}, Case{1, 0, 2, 1, 1.f},
                       Case{-5, -5, 10, 1, 3.5f}}) {
    PolygonMath::ClipConvexToRect(tri, c.x0, c.y0, c.x1, c.y1, out);
    const float area = out.size() >= 3 ? std::fabs(PolygonMath::SignedArea2(out)) * 0.5f : 0.f;
    EXPECT_NEAR(area, c.area, 1e-4f) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
  }
}

class TerrainFillTest : public RenderTestScene {
 protected:
  TerrainFill* MakeTerrain(std::vector<Vector2> points) {
    GameObject* go = GameObject::Create("Ground");
    auto* t = go->AddComponent<TerrainFill>();
    t->points = std::move(points);
    t->fillSprite = "blue";
    t->edgeSprite = "green";
    t->tileSize = {1.f, 1.f};
    t->edgeWidth = 0.5f;
    t->edgeOverhang = 0.f;
    t->edgeTileLength = 1.f;
    t->outlineWidth = 0.f;
    return t;
  }
};

TEST_F(TerrainFillTest, MeshTilesInCellsWithUvsInsideTheImage) {
  TerrainFill* t = MakeTerrain({{-3, -4}, {3, -4}, {3, -1}, {-3, 1}});  // a slope rising to the left
  t->tileSize = {1.5f, 1.5f};
  const auto& fill = t->FillMesh();
  ASSERT_FALSE(fill.empty());
  float area = 0.f;
  for (size_t i = 0; i + 2 < fill.size(); i += 3) {
    const Vector2 tri[3] = {fill[i].local, fill[i + 1].local, fill[i + 2].local};
    area += std::fabs(PolygonMath::SignedArea2(tri)) * 0.5f;
    // Every triangle lies in one cell, so its UVs never wrap.
    const Rect b = PolygonMath::Bounds(tri);
    EXPECT_LE(std::floor((b.x + b.width - 1e-4f) / 1.5f) - std::floor((b.x + 1e-4f) / 1.5f), 0.f);
    for (size_t k = i; k < i + 3; ++k) {
      EXPECT_GE(fill[k].uv.x, 0.f);
      EXPECT_LE(fill[k].uv.x, 1.f);
      EXPECT_GE(fill[k].uv.y, 0.f);
      EXPECT_LE(fill[k].uv.y, 1.f);
    }
  }
  EXPECT_NEAR(area, 6.f * 3.f + 6.f * 2.f * 0.5f, 1e-3f);
  // The strip runs only along the top (the slope), in pieces of one tile length.
  const auto& edge = t->EdgeMesh();
  ASSERT_FALSE(edge.empty());
  for (const auto& v : edge) EXPECT_GT(v.local.y, -1.6f) << "nothing along the bottom or the sides";
  EXPECT_EQ(edge.size() % 6, 0u);
  EXPECT_GE(edge.size() / 6, 6u);  // length ~6.3 in 1-unit tiles
}

TEST_F(TerrainFillTest, DrawsFillEdgeAndLeavesTheNotchEmpty) {
  Camera* cam = MakeCamera();
  // Ground with a pit in the middle.
  MakeTerrain({{-8, -5}, {8, -5}, {8, -1}, {1, -1}, {1, -3}, {-1, -3}, {-1, -1}, {-8, -1}});
  Frame();
  auto at = [&](float x, float y) { return PixelAt(cam->WorldToScreenPoint(Vector2{x, y})); };
  EXPECT_TRUE(Near(at(-4, -3), 0, 0, 255)) << "fill" << ShowRgba(at(-4, -3));
  EXPECT_TRUE(Near(at(-4, -1.25f), 0, 255, 0)) << "grass along the top";
  EXPECT_TRUE(Near(at(0, -3.25f), 0, 255, 0)) << "grass on the floor of the pit";
  EXPECT_TRUE(Near(at(0, -2), 255, 255, 255)) << "the pit is open";
  EXPECT_TRUE(Near(at(-4, -0.5f), 255, 255, 255)) << "nothing above the ground";
  EXPECT_TRUE(Near(at(-1.1f, -2.f), 0, 0, 255)) << "no strip on the pit's wall";
  EXPECT_TRUE(Near(at(-0.9f, -2.f), 255, 255, 255)) << "nor inside the pit";
}

// Cells meet edge to edge: at no zoom does the background show through between them, in a
// tiled fill (a picture per cell) or a plain one (whole cells filled as rectangles, the cells
// the outline crosses as triangles).
TEST_F(TerrainFillTest, NoCracksBetweenCells) {
  for (const bool plain : {false, true}) {
    for (float size : {5.f, 4.3f, 3.7f}) {
      World::Reset();
      MakeCamera({0.37f, 0.11f}, size);
      // A slanted top edge, so the view holds whole cells beside cut ones.
      TerrainFill* t = MakeTerrain({{-20, -20}, {20, -20}, {20, 3}, {-20, 1.3f}});
      t->edgeSprite.clear();
      t->tileSize = {0.7f, 0.9f};
      if (plain) {
        t->fillSprite.clear();
        t->tileSize = {0.f, 0.f};
        t->fillColor = Color(0.f, 0.f, 1.f);
      }
      Frame();
      int holes = 0;
      for (int x = 0; x < kW; ++x) holes += !Near(PixelAt(x, kH * 2 / 3), 0, 0, 255);
      for (int y = kH / 2; y < kH; ++y) holes += !Near(PixelAt(kW / 3, y), 0, 0, 255);
      EXPECT_EQ(holes, 0) << (plain ? "plain" : "tiled") << ", orthographic size " << size;
    }
  }
}

// A plain fill covers what its outline covers, whether it is upright (whole cells as
// rectangles) or turned (triangles only): compared with the outline drawn as one polygon.
TEST_F(TerrainFillTest, PlainFillCoversItsOutline) {
  const std::vector<Vector2> outline = {{-9, -6}, {-2, -6}, {-1, -2.3f}, {1.5f, -3}, {9, 2.7f}, {9, -9}, {-9, -9}};
  for (const float degrees : {0.f, 25.f}) {
    World::Reset();
    Camera* cam = MakeCamera({0.2f, -3.f}, 5.f);
    TerrainFill* t = MakeTerrain(outline);
    t->fillSprite.clear();
    t->tileSize = {0.f, 0.f};
    t->edgeSprite.clear();
    t->fillColor = Color(1.f, 0.f, 0.f);
    t->transform()->SetLocalEulerAngles({0.f, 0.f, degrees});
    Frame();
    std::vector<Rgba> cells;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) cells.push_back(PixelAt(x, y));
    // The reference: the same outline in screen space as one polygon.
    Graphics::BeginFrame(cam->backgroundColor);
    std::vector<Vector2> screen;
    for (Vector2 p : outline) screen.push_back(cam->WorldToScreenPoint(t->transform()->World().Apply(p)));
    Draw::FilledPolygon(screen, Color(1.f, 0.f, 0.f));
    int differing = 0, red = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Rgba want = PixelAt(x, y);
        red += Near(want, 255, 0, 0);
        differing += !Near(cells[static_cast<size_t>(y) * kW + x], want.r, want.g, want.b, 2);
      }
    EXPECT_GT(red, kW * kH / 4) << "the outline fills a good part of the view";
    // Only pixels along the outline may round apart (a pixel-wide line is ~2 % here).
    EXPECT_LE(differing, kW * kH / 100) << degrees << " degrees";
  }
}

TEST_F(TerrainFillTest, MovesWithItsObjectAndRebuildsWhenItsOutlineChanges) {
  Camera* cam = MakeCamera();
  TerrainFill* t = MakeTerrain({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  t->edgeSprite.clear();
  t->transform()->SetPosition({-4.f, 0.f, 0.f});
  Frame();
  EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{-3, 1})), 0, 0, 255));
  EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{1, 1})), 255, 255, 255));
  t->points = {{0, 0}, {6, 0}, {6, 2}, {0, 2}};
  Frame();
  EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{1, 1})), 0, 0, 255));
}

TEST_F(TerrainFillTest, BadOutlinesAreReportedAndNotDrawn) {
  MakeCamera();
  LogCapture log;
  TerrainFill* t = MakeTerrain({{-2, -2}, {2, 2}, {2, -2}, {-2, 2}});
  Frame();
  Frame();
  EXPECT_FALSE(t->IsFillable());
  int errors = 0;
  for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error && line.text.find("Ground") != std::string::npos;
  EXPECT_EQ(errors, 1) << "once, naming the object";
  EXPECT_TRUE(Near(PixelAt(kW / 2 + 10, kH / 2), 255, 255, 255));

  // Far too many cells for its tile: plain colour instead of a stalled frame.
  TerrainFill* huge = MakeTerrain({{-1000, -3}, {1000, -3}, {1000, -2}, {-1000, -2}});
  huge->tileSize = {0.01f, 0.01f};
  huge->fillColor = Color(1, 0, 0);
  Frame();
  EXPECT_TRUE(log.Contains("cells", LogLevel::Warning));
  EXPECT_TRUE(Near(PixelAt(kW / 2, kH / 2 + 45), 255, 0, 0));
}


// Only the pieces in view are sent, and a plain fill is cut to the view, whatever the
// terrain's turn and scale: the picture is the same as when everything is sent.
TEST_F(TerrainFillTest, CullingAndCuttingToTheViewDrawTheSamePicture) {
  struct Case {
    float degrees;
    float scale;
    Vector2 camera;
  };
  const Case cases[] = {{0.f, 1.f, {0.f, 0.f}},   {0.f, 1.f, {14.f, -30.f}}, {30.f, 1.f, {3.f, -2.f}},
                        {-50.f, 2.5f, {6.f, 4.f}}, {180.f, 0.6f, {-9.f, 1.f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + " degrees, scale " + std::to_string(c.scale));
    World::Reset();
    Camera* cam = MakeCamera(c.camera, 4.f);
    GameObject* holder = GameObject::Create("Hill");
    holder->transform()->SetLocalEulerAngles({0.f, 0.f, c.degrees});
    holder->transform()->SetLocalScale({c.scale, c.scale, 1.f});
    TerrainFill* hill = MakeTerrain({{-20, -2}, {-4, -2}, {0, 1}, {5, -1}, {20, -1}, {20, -6}, {-20, -6}});
    hill->transform()->SetParent(holder->transform(), false);
    hill->tileSize = {0.8f, 0.7f};
    hill->outlineWidth = 0.05f;
    TerrainFill* backing = MakeTerrain({{-20, -2}, {-4, -2}, {0, 1}, {5, -1}, {20, -1}, {20, -60}, {-20, -60}});
    backing->transform()->SetParent(holder->transform(), false);
    backing->fillSprite.clear();
    backing->tileSize = {0.f, 0.f};
    backing->edgeSprite.clear();
    backing->fillColor = Color(1.f, 0.f, 0.f);
    backing->sortingOrder = -1;
    Frame();
    auto& render = World::Get().System<RenderSystem>();
    std::vector<Rgba> culled, whole;
    render.cullToView = true;
    render.Draw();
    render.Draw();
    for (int y = 0; y < kH; y += 2)
      for (int x = 0; x < kW; x += 2) culled.push_back(PixelAt(x, y));
    const size_t sentCulled = hill->LastDrawnVertices() + backing->LastDrawnVertices();
    render.cullToView = false;
    render.Draw();
    render.Draw();
    for (int y = 0; y < kH; y += 2)
      for (int x = 0; x < kW; x += 2) whole.push_back(PixelAt(x, y));
    const size_t sentWhole = hill->LastDrawnVertices() + backing->LastDrawnVertices();
    int differing = 0;
    for (size_t i = 0; i < culled.size(); ++i)
      differing += !Near(culled[i], whole[i].r, whole[i].g, whole[i].b, 2);
    EXPECT_LE(differing, static_cast<int>(culled.size() / 500)) << "only a few pixels along cut edges may round apart";
    EXPECT_LT(sentCulled, sentWhole / 2) << "the view shows a small part of the hill";
    (void)cam;
  }
}

// The pictures a terrain asks for ahead of its drawing (made in the background while the
// screen is covered) must be the very ones its drawing then uses, or the first frame after
// the cover would make them again on the spot.
TEST_F(TerrainFillTest, ThePicturesItAsksForAheadAreTheOnesItsDrawingUses) {
  for (const bool built : {false, true}) {
    SCOPED_TRACE(built ? "with its mesh built" : "before its mesh is built");
    World::Reset();
    ArtLibrary::Clear();
    Camera* cam = MakeCamera({2.f, 1.f}, 3.f);
    TerrainFill* t = MakeTerrain({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    t->tileSize = {1.5f, 1.5f};
    const RenderView view = cam->View(Graphics::ScreenSize());
    if (built) t->FillMesh();  // built, as by a drawing
    std::vector<ArtLibrary::Want> wants;
    t->WantPictures(view, wants);
    ASSERT_EQ(wants.size(), 2u) << "the fill's cell and the edge";
    for (const ArtLibrary::Want& w : wants) EXPECT_FALSE(ArtLibrary::Has(w)) << w.name;
    t->Render(view);
    for (const ArtLibrary::Want& w : wants) EXPECT_TRUE(ArtLibrary::Has(w)) << w.name << " is what the drawing made";
  }
}

}  // namespace

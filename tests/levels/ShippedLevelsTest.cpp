// Every level file the game ships: it loads without a content error, the catalog of its
// theme takes it under the index its file name gives, and it has what a level needs to be
// played and won (a ball standing on ground, a gate the camera can reach, a fall-out zone
// under the whole level) and to be drawn (art that exists, terrain that can be filled).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "ball/BoundCS.h"
#include "data/LevelsTheme.h"
#include "data/Map.h"
#include "core/Theme.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TerrainFill.h"
#include "mechanisms/DropItem.h"
#include "mechanisms/DropWooden.h"

namespace {

namespace fs = std::filesystem;

struct LevelFile {
  Theme theme;
  fs::path path;
  int index;  // from the file name: 00.json is index 0 of its theme
};

std::vector<LevelFile> ShippedLevels() {
  std::vector<LevelFile> out;
  for (int t = 0; t < kThemeCount; ++t) {
    const Theme theme = static_cast<Theme>(t);
    const fs::path dir = ContentLoader::Root() / "levels" / ThemeName(theme);
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      const std::string stem = entry.path().stem().string();
      const bool numbered = !stem.empty() && std::all_of(stem.begin(), stem.end(), ::isdigit);
      out.push_back({theme, entry.path(), numbered ? std::stoi(stem) : -1});
    }
  }
  std::sort(out.begin(), out.end(), [](const LevelFile& a, const LevelFile& b) { return a.path < b.path; });
  return out;
}

void PrintTo(const LevelFile& level, std::ostream* os) { *os << level.path.string(); }

std::string NameOf(const ::testing::TestParamInfo<LevelFile>& info) {
  std::string name = ThemeName(info.param.theme) + "_" + info.param.path.stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// The top of the first solid collider below `from` (triggers and the ball's own layer are
// looked through).
bool GroundBelow(Vector2 from, float& groundY) {
  constexpr int kBallLayer = 8;
  for (const RaycastHit2D& hit :
       Physics2D::RaycastAll(from, {0.f, -1.f}, 100.f, Physics2D::DefaultRaycastLayers & ~(1 << kBallLayer))) {
    if (hit.collider->isTrigger()) continue;
    groundY = hit.point.y;
    return true;
  }
  return false;
}

class ShippedLevelTest : public ::testing::TestWithParam<LevelFile> {
 protected:
  void SetUp() override {
    World::Reset();
    PrefabLibrary::Clear();
  }
  void TearDown() override {
    World::Reset();
    PrefabLibrary::Clear();
  }

  // Loads the level and lets its colliders into the physics world.
  GameObject* Load(LogCapture& log) {
    LoadResult r = ContentLoader::LoadFile(GetParam().path);
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    if (!r.root) return nullptr;
    World::Get().Frame(1.0 / 60);
    for (const auto& line : log.Lines())
      EXPECT_NE(line.level, LogLevel::Error) << GetParam().path << ": " << line.text;
    return r.root;
  }
};

TEST_P(ShippedLevelTest, LoadsAsTheLevelItsFileNames) {
  LogCapture log;
  GameObject* root = Load(log);
  ASSERT_NE(root, nullptr);
  Map* map = root->GetComponent<Map>();
  ASSERT_NE(map, nullptr) << "the root object carries no Map";
  EXPECT_EQ(map->Theme(), GetParam().theme);
  EXPECT_EQ(map->LevelMap(), GetParam().index) << "levelMap differs from the file's number";
}

TEST_P(ShippedLevelTest, HasABallOnTheGroundAGateAndAFallZone) {
  LogCapture log;
  GameObject* root = Load(log);
  ASSERT_NE(root, nullptr);
  Map* map = root->GetComponent<Map>();
  ASSERT_NE(map, nullptr);

  ::Ball* ball = map->Ball();
  ASSERT_NE(ball, nullptr) << "the Map names no ball";
  EXPECT_EQ(ball->gameObject()->tag, "Player");
  const Vector2 ballAt = ball->transform()->position().xy();
  float groundY = 0.f;
  ASSERT_TRUE(GroundBelow(ballAt + Vector2{0.f, 20.f}, groundY)) << "nothing under the ball's start";
  EXPECT_NEAR(ballAt.y - 0.5f, groundY, 0.25f) << "the ball does not start on the ground";

  GameObject* gate = map->Gate();
  ASSERT_NE(gate, nullptr) << "the Map names no gate";
  ASSERT_TRUE(gate->activeSelf());
  const Vector2 gateAt = gate->transform()->position().xy();
  ASSERT_TRUE(GroundBelow(gateAt + Vector2{0.f, 0.5f}, groundY)) << "the gate stands over nothing";
  EXPECT_NEAR(gateAt.y, groundY, 0.25f) << "the gate is not on the ground";
  EXPECT_GT(gateAt.x, ballAt.x);
  // The camera stops at the right boundary; the whole gate (about 3 units wide) must show.
  EXPECT_GE(map->RightBoundary(), gateAt.x + 2.f);

  // A fall-out zone under the whole playable stretch, below every piece of ground.
  std::vector<BoundCS*> zones = root->GetComponentsInChildren<BoundCS>();
  ASSERT_FALSE(zones.empty()) << "no fall-out zone";
  float groundMinX = 1e9f, groundMaxX = -1e9f, lowestTop = 1e9f;
  for (Collider2D* c : root->GetComponentsInChildren<Collider2D>()) {
    if (c->isTrigger() || c->attachedRigidbody()) continue;
    const Bounds2D b = c->bounds();
    groundMinX = std::min(groundMinX, b.min.x);
    groundMaxX = std::max(groundMaxX, b.max.x);
  }
  for (float x = ballAt.x + 0.13f; x <= gateAt.x; x += 0.5f)
    if (GroundBelow({x, 50.f}, groundY)) lowestTop = std::min(lowestTop, groundY);
  bool covered = false;
  for (BoundCS* zone : zones) {
    auto* box = zone->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isTrigger());
    const Bounds2D b = box->bounds();
    covered = covered || (b.min.x <= std::min(groundMinX, ballAt.x) && b.max.x >= std::max(groundMaxX, gateAt.x) &&
                          b.max.y < lowestTop - 1.f);
  }
  EXPECT_TRUE(covered) << "no fall-out zone spans the level (x " << groundMinX << " to " << groundMaxX
                       << ") below its lowest ground (" << lowestTop << ")";
}

TEST_P(ShippedLevelTest, GroundIsTaggedAndEverythingCanBeDrawn) {
  LogCapture log;
  GameObject* root = Load(log);
  ASSERT_NE(root, nullptr);
  int ground = 0;
  for (Collider2D* c : root->GetComponentsInChildren<Collider2D>()) {
    const bool terrain = dynamic_cast<EdgeCollider2D*>(c) || dynamic_cast<PolygonCollider2D*>(c);
    if (!terrain || c->isTrigger()) continue;
    ++ground;
    EXPECT_EQ(c->gameObject()->tag, "Ground") << c->transform()->Path();
    EXPECT_GT(c->shapeCount(), 0) << c->transform()->Path() << " has no shape in the physics world";
  }
  EXPECT_GT(ground, 0);
  for (SpriteRenderer* s : root->GetComponentsInChildren<SpriteRenderer>())
    if (!s->sprite.empty()) {
      EXPECT_TRUE(ArtLibrary::Exists(s->sprite)) << s->transform()->Path() << ": " << s->sprite;
    }
  for (TerrainFill* t : root->GetComponentsInChildren<TerrainFill>()) {
    EXPECT_TRUE(t->IsFillable()) << t->transform()->Path();
    if (!t->fillSprite.empty()) {
      EXPECT_TRUE(ArtLibrary::Exists(t->fillSprite)) << t->fillSprite;
    }
    if (!t->edgeSprite.empty()) {
      EXPECT_TRUE(ArtLibrary::Exists(t->edgeSprite)) << t->edgeSprite;
    }
  }
  // Filling falls back to plain colour (with a warning) when an outline is too costly to tile.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.level == LogLevel::Warning ? line.text : "", "");
}

// A plank that drops into a pit and never comes back leaves a gap that a ball coming back
// after a fall cannot cross: the level can no longer be won without starting it again.
TEST_P(ShippedLevelTest, APlankThatDropsIntoAPitComesBack) {
  LogCapture log;
  GameObject* root = Load(log);
  ASSERT_NE(root, nullptr);
  auto overAPit = [](Transform* plank) {
    const Vector2 at = plank->position().xy();
    float groundY = 0.f;
    return !GroundBelow(at + Vector2{0.f, -0.5f}, groundY);
  };
  for (DropItem* plank : root->GetComponentsInChildren<DropItem>())
    EXPECT_FALSE(overAPit(plank->transform())) << plank->transform()->Path() << " drops into a pit for good";
  for (DropWooden* plank : root->GetComponentsInChildren<DropWooden>())
    if (overAPit(plank->transform())) {
      EXPECT_GT(plank->respawnSeconds, 0.f) << plank->transform()->Path() << " drops into a pit for good";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::ValuesIn(ShippedLevels()), NameOf);

// The catalogs take every shipped file, each theme's levels in file order, each number once.
// Levels are authored in blocks by several hands at once, so a theme may have gaps (grass
// field 5-19 while 20-23 exist); the catalog looks a level up by its number.
TEST(ShippedLevelCatalogTest, EveryThemeFolderLoadsWithoutProblems) {
  for (int t = 0; t < kThemeCount; ++t) {
    const Theme theme = static_cast<Theme>(t);
    LevelsTheme catalog(ThemeName(theme), theme);
    const std::vector<std::string> problems = catalog.Load(ContentLoader::Root() / "levels" / ThemeName(theme));
    for (const std::string& p : problems) ADD_FAILURE() << p;
    for (int i = 0; i < catalog.AmountLevel(); ++i) {
      EXPECT_GE(catalog.LstLevels()[i].levelMap, i) << ThemeName(theme);
      if (i > 0) {
        EXPECT_GT(catalog.LstLevels()[i].levelMap, catalog.LstLevels()[i - 1].levelMap) << ThemeName(theme);
      }
    }
    if (catalog.AmountLevel() > 0) {
      EXPECT_EQ(catalog.LstLevels()[0].levelMap, 0) << ThemeName(theme) << " starts at its first level";
    }
  }
  LevelsTheme grass("GrassField", Theme::GrassField);
  grass.Load(ContentLoader::Root() / "levels" / "GrassField");
  EXPECT_GE(grass.AmountLevel(), 5);
}

}  // namespace

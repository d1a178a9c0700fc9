// Leaving out what the camera cannot see must not change what it does see: each shipped
// level, looked at from several spots (on the path, far off to the sides, deep under the
// ground where only the backings reach, zoomed out), is drawn once culled and once with
// everything sent to the renderer, and the two pictures must match.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Theme.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TerrainFill.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 640;
constexpr int kH = 360;

std::vector<fs::path> ShippedLevelFiles() {
  std::vector<fs::path> out;
  for (int t = 0; t < kThemeCount; ++t) {
    const fs::path dir = ContentLoader::Root() / "levels" / ThemeName(static_cast<Theme>(t));
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".json") out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<uint32_t> Screen() {
  std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
  SDL_RenderReadPixels(Graphics::Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
  return pixels;
}

// Pixels whose colour differs by more than rounding.
int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int ca = static_cast<int>((a[i] >> shift) & 0xFF), cb = static_cast<int>((b[i] >> shift) & 0xFF);
      if (std::abs(ca - cb) > 2) {
        ++n;
        break;
      }
    }
  }
  return n;
}

class RenderCullingTest : public ::testing::TestWithParam<fs::path> {
 protected:
  void SetUp() override {
    World::Reset();
    ASSERT_TRUE(Graphics::InitHeadless(kW, kH));
  }
  void TearDown() override {
    World::Reset();
    Graphics::Shutdown();
  }
};

TEST_P(RenderCullingTest, CullingLeavesOutNothingThatShows) {
  const LoadResult level = ContentLoader::LoadFile(GetParam());
  ASSERT_NE(level.root, nullptr);
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->tag = "MainCamera";
  auto* cam = camObject->AddComponent<Camera>();
  cam->backgroundColor = Color::FromRgba8(120, 190, 240);
  World::Get().Frame(1.0 / 60.0);
  auto& render = World::Get().System<RenderSystem>();

  // Where the level is: the terrain it draws.
  Rect area{0.f, 0.f, 0.f, 0.f};
  bool any = false;
  for (TerrainFill* t : World::Get().FindObjectsOfType<TerrainFill>()) {
    Rect b;
    if (!t->WorldBounds(b)) continue;
    if (!any) area = b;
    const float x0 = std::min(area.x, b.x), y0 = std::min(area.y, b.y);
    const float x1 = std::max(area.x + area.width, b.x + b.width), y1 = std::max(area.y + area.height, b.y + b.height);
    area = {x0, y0, x1 - x0, y1 - y0};
    any = true;
  }
  ASSERT_TRUE(any) << "a level draws its ground";

  struct Spot {
    float fx, fy;  // share of the level's width and height, from its bottom-left
    float size;    // orthographic half-height
  };
  const Spot spots[] = {{0.1f, 0.6f, 5.f}, {0.5f, 0.5f, 5.f}, {0.9f, 0.7f, 5.f},
                        {0.5f, 0.05f, 5.f}, {0.3f, 0.5f, 14.f}, {0.02f, 0.95f, 5.f}};
  int drawnCulled = 0, drawnAll = 0;
  for (const Spot& s : spots) {
    const Vector2 at{area.x + area.width * s.fx, area.y + area.height * s.fy};
    SCOPED_TRACE("camera at " + std::to_string(at.x) + ", " + std::to_string(at.y) + " size " +
                 std::to_string(s.size));
    camObject->transform()->SetPosition({at.x, at.y, -10.f});
    cam->orthographicSize = s.size;
    // Each way twice: pictures shown at a steady size switch to their exact textures on
    // the second frame, and that is the picture to compare.
    render.cullToView = true;
    render.Draw();
    render.Draw();
    const std::vector<uint32_t> culled = Screen();
    drawnCulled += render.LastStats().drawn;
    render.cullToView = false;
    render.Draw();
    render.Draw();
    const std::vector<uint32_t> all = Screen();
    drawnAll += render.LastStats().drawn;
    EXPECT_LE(Differing(culled, all), kW * kH / 2000) << "more than a few edge pixels differ";
  }
  EXPECT_LT(drawnCulled, drawnAll) << "culling left something out somewhere";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, RenderCullingTest, ::testing::ValuesIn(ShippedLevelFiles()),
                         [](const ::testing::TestParamInfo<fs::path>& level) {
                           std::string name = level.param.parent_path().filename().string() + "_" +
                                              level.param.stem().string();
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

}  // namespace

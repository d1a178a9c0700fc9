// A picture too large to make whole at its on-screen size (a sky stretched along a level) is
// made in tiles where the screen shows it. The tiles must show exactly what the whole picture
// would, wherever their borders fall, and only a bounded number of them may be kept however
// far the camera travels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/RenderTestScene.h"

namespace {

class PictureTilesTest : public RenderTestScene {
 protected:
  void SetUp() override {
    RenderTestScene::SetUp();
    // Detail everywhere: a diagonal gradient under rows of translucent discs, so a tile
    // drawn from the wrong part of the picture (or a seam between two) shows.
    std::string body =
        "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'><stop offset='0' stop-color='#203080'/>"
        "<stop offset='1' stop-color='#f0c040'/></linearGradient></defs><rect width='100' height='100' fill='url(#g)'/>";
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        body += "<circle cx='" + std::to_string(x * 10 + 5) + "' cy='" + std::to_string(y * 10 + 5) +
                "' r='3.7' fill='#ffffff' fill-opacity='0.6'/>";
    WriteSvg("big", body);
    camObject = GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 0.5f;  // 180 pixels per unit on the 180-pixel-high screen
    GameObject* g = GameObject::Create("Sky");
    sprite = g->AddComponent<SpriteRenderer>();
    sprite->sprite = "big";
    sprite->size = {kSide, kSide};  // 4320 x 4320 pixels on screen: far over the whole-picture limit
  }

  std::vector<uint32_t> Screen() const {
    std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
    SDL_RenderReadPixels(Graphics::Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
    return pixels;
  }

  // The screen as the whole picture made at its on-screen size would show it.
  std::vector<uint32_t> Expected(Vector2 cameraAt) const {
    const int side = static_cast<int>(kSide * kPixelsPerUnit);
    // The sprite's top-left corner on screen, in whole pixels as it is drawn.
    const int left = static_cast<int>(std::lround((-kSide / 2 - cameraAt.x) * kPixelsPerUnit + kW / 2.f));
    const int top = static_cast<int>(std::lround(kH / 2.f - (kSide / 2 - cameraAt.y) * kPixelsPerUnit));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    const Vector2 picture = ArtLibrary::PixelSize("big");
    std::string error;
    EXPECT_TRUE(ArtLibrary::RasteriseWindow(folder / "big.svg", &picture, side, side, -left, -top, out, error)) << error;
    std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
      std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(out->pixels) + y * out->pitch), kW,
                  pixels.begin() + static_cast<long>(y) * kW);
    SDL_FreeSurface(out);
    return pixels;
  }

  // Pixels that differ by more than the last bits of anti-aliasing (cairo places an edge a
  // 256th of a pixel differently when the picture is drawn from another origin); a tile
  // taken from the wrong place or a seam differs by far more.
  static int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)) > 8) {
          ++n;
          break;
        }
    return n;
  }

  static constexpr float kSide = 24.f;
  static constexpr float kPixelsPerUnit = 180.f;
  GameObject* camObject = nullptr;
  Camera* cam = nullptr;
  SpriteRenderer* sprite = nullptr;
};

TEST_F(PictureTilesTest, TilesShowWhatTheWholePictureWould) {
  auto& render = World::Get().System<RenderSystem>();
  // Views inside the picture, across tile corners, and over its edge (the rest is background).
  const Vector2 spots[] = {{0.f, 0.f}, {0.37f, -1.13f}, {-5.21f, 4.4f}, {11.53f, 11.81f}};
  for (const Vector2 at : spots) {
    SCOPED_TRACE("camera at " + std::to_string(at.x) + ", " + std::to_string(at.y));
    camObject->transform()->SetPosition({at.x, at.y, -10.f});
    render.Draw();
    render.Draw();
    std::vector<uint32_t> expected = Expected(at);
    const std::vector<uint32_t> shown = Screen();
    if (at.x > 11.f) {
      // Past the picture's top-right corner the camera's background shows.
      for (size_t i = 0; i < shown.size(); ++i)
        if ((expected[i] >> 24) == 0) expected[i] = shown[i];
    }
    EXPECT_EQ(Differing(shown, expected), 0);
    EXPECT_GT(ArtLibrary::TileCount("big"), 0u) << "drawn from tiles";
  }
}

TEST_F(PictureTilesTest, TravellingAcrossThePictureKeepsABoundedNumberOfTiles) {
  auto& render = World::Get().System<RenderSystem>();
  constexpr long long kTile = ArtLibrary::kTilePixels;
  const size_t bound = static_cast<size_t>(
      std::max(ArtLibrary::kTilePixelsPerPicture / (kTile * kTile), 2 * (kW / kTile + 2) * (kH / kTile + 2)));
  size_t most = 0;
  // Side to side along every row of the picture: about 280 screens' worth of tiles.
  for (float y = -11.f; y <= 11.f; y += 1.f)
    for (float x = -11.f; x <= 11.f; x += 0.5f) {
      camObject->transform()->SetPosition({x, y, -10.f});
      render.Draw();
      most = std::max(most, ArtLibrary::TileCount("big"));
    }
  EXPECT_LE(most, bound);
  // What the screen shows at the end is still right after all that dropping.
  const std::vector<uint32_t> shown = Screen();
  EXPECT_EQ(Differing(shown, Expected({11.f, 11.f})), 0) << "compared over the picture's own part";
}

}  // namespace

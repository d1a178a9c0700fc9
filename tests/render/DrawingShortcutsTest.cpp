// The software frame takes shortcuts where they cannot be seen: a large picture copied 1:1
// skips its clear blocks and copies its solid ones without blending, and a frame that a
// picture paints opaque from edge to edge is not cleared first. Each is checked against the
// long way round: the same picture blended whole, the same frame over different leftovers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Draw.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/RenderTestScene.h"

namespace {

class DrawingShortcutsTest : public RenderTestScene {
 protected:
  static std::vector<uint32_t> Screen() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
    SDL_RenderReadPixels(Graphics::Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
    for (uint32_t& p : pixels) p &= 0x00FFFFFFu;  // the screen's own alpha is never shown
    return pixels;
  }
  static int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }
  // Stripes of colour under the picture, so a block skipped or copied wrongly shows.
  static void Backdrop() {
    Graphics::BeginFrame(Color(1, 1, 1));
    for (int x = 0; x < kW; x += 14) Draw::FilledRect({static_cast<float>(x), 0, 7, kH}, Color(0.1f, 0.6f, 0.3f));
    for (int y = 0; y < kH; y += 22) Draw::FilledRect({0, static_cast<float>(y), kW, 5}, Color(0.8f, 0.2f, 0.7f, 0.6f));
  }
};

// A picture with an opaque part, a clear part and a soft, half see-through edge between them
// (none of it lined up with the blocks) looks the same copied block by block as blended whole,
// wherever it lands, also cut by the screen's edges.
TEST_F(DrawingShortcutsTest, ABlockByBlockCopyShowsWhatBlendingTheWholePictureWould) {
  // The same picture uploaded twice: once measured (copied by blocks), once not (blended whole).
  auto make = [](int w, int h, Texture& blocks, Texture& whole) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < w; ++x) {
        // Opaque hills up to a wavy line, a soft band 9 pixels wide above it, clear sky above.
        const int ground = h / 2 + (x * 7 % 53) - (x / 3 % 17);
        uint32_t a = 0;
        if (y >= ground)
          a = 255;
        else if (y >= ground - 9)
          a = static_cast<uint32_t>(255 - (ground - y) * 27);
        if (x > w * 2 / 3 && x < w * 5 / 6 && y > h / 7 && y < h / 4) a = 128;  // a half see-through pane
        const uint32_t rgb =
            (static_cast<uint32_t>(x * 255 / w) << 16) | (static_cast<uint32_t>(y * 255 / h) << 8) | 0x40u;
        row[x] = (a << 24) | (a ? rgb : 0u);
      }
    }
    blocks = Texture::FromSurface(s, "blocks");
    whole = Texture::FromSurface(s, "whole", Texture::Coverage{});
    SDL_FreeSurface(s);
  };
  constexpr int W = 300, H = 270;
  Texture blocks, whole;
  make(W, H, blocks, whole);
  ASSERT_TRUE(blocks.HasBlocks()) << "large enough to be copied by blocks";
  ASSERT_FALSE(whole.HasBlocks());
  ASSERT_FALSE(whole.IsOpaque());
  bool sawEach[3] = {false, false, false};
  for (int by = 0; by < blocks.BlocksHigh(); ++by)
    for (int bx = 0; bx < blocks.BlocksWide(); ++bx) sawEach[static_cast<int>(blocks.BlockAt(bx, by))] = true;
  EXPECT_TRUE(sawEach[0] && sawEach[1] && sawEach[2]) << "clear, solid and mixed blocks all met";

  const struct {
    int x, y;
  } spots[] = {{0, 0}, {13, -5}, {-37, -101}, {171, 61}, {-250, 7}, {290, 150}};
  // Tinted too: the solid parts stay solid under a colour, not under a fade.
  const Color tints[] = {Color::white(), Color(0.2f, 0.5f, 0.9f, 1.f), Color(0.3f, 0.3f, 0.3f, 0.85f),
                         Color(1.f, 1.f, 1.f, 0.4f)};
  for (const Color& tint : tints)
    for (const auto& at : spots) {
      SCOPED_TRACE("at " + std::to_string(at.x) + ", " + std::to_string(at.y) + " tint " + std::to_string(tint.r) +
                   " alpha " + std::to_string(tint.a));
      Backdrop();
      Draw::TextureAt(whole, at.x, at.y, tint);
      const std::vector<uint32_t> expected = Screen();
      Backdrop();
      Draw::TextureAt(blocks, at.x, at.y, tint);
      EXPECT_EQ(Differing(Screen(), expected), 0);
    }

  // A quad of the picture's size at a fractional spot (a label's glyphs) lands as the
  // renderer would put it; one a hair too small, or over the screen's edge, is drawn as before.
  constexpr float QW = 220, QH = 130;
  make(static_cast<int>(QW), static_cast<int>(QH), blocks, whole);
  ASSERT_TRUE(blocks.HasBlocks());
  const struct {
    float x, y, w, h;
  } quads[] = {{10.4f, 7.7f, QW, QH}, {0.f, 0.f, QW, QH}, {19.99f, 0.5f, QW + 0.7f, QH + 0.2f},
               {10.4f, 7.7f, QW - 0.001f, QH}, {-3.5f, 2.f, QW, QH}, {99.75f, 49.5f, QW, QH}, {150.f, 60.f, QW, QH}};
  for (const Color& tint : tints)
    for (const auto& q : quads) {
      SCOPED_TRACE("quad at " + std::to_string(q.x) + ", " + std::to_string(q.y) + " alpha " + std::to_string(tint.a));
      const Vector2 corners[4] = {{q.x, q.y}, {q.x + q.w, q.y}, {q.x + q.w, q.y + q.h}, {q.x, q.y + q.h}};
      Backdrop();
      Draw::TextureQuad(whole, Draw::FullUv, corners, tint);
      const std::vector<uint32_t> expected = Screen();
      Backdrop();
      Draw::TextureQuad(blocks, Draw::FullUv, corners, tint);
      EXPECT_EQ(Differing(Screen(), expected), 0);
    }
}

// A sky that paints the whole screen opaque lets the frame leave out its clear; anything that
// would let the leftovers of the last frame through is cleared as before. Either way the
// frame shows the same whatever was on the screen before it.
TEST_F(DrawingShortcutsTest, AFrameIsClearedUnlessAnOpaquePictureCoversItWhole) {
  WriteSvg("holed", "<path fill-rule='evenodd' d='M0 0H100V100H0Z M40 40H60V60H40Z' fill='#2050c0'/>");
  struct Case {
    const char* what;
    const char* picture;
    Vector2 size;
    Vector2 at;
    Color tint;
    float angle;
    bool flip;
    bool covers;
  };
  // The screen shows 17.8 x 10 units (18 pixels a unit).
  const Case cases[] = {
      {"opaque, past every edge", "blue", {20, 12}, {0, 0}, Color::white(), 0.f, false, true},
      {"opaque and tinted", "blue", {20, 12}, {0.3f, -0.2f}, Color(0.5f, 0.9f, 1.f, 1.f), 0.f, false, true},
      {"made in tiles", "blue", {200, 200}, {3.1f, -7.7f}, Color::white(), 0.f, false, true},
      {"a hole in the middle", "holed", {20, 12}, {0, 0}, Color::white(), 0.f, false, false},
      {"faded", "blue", {20, 12}, {0, 0}, Color(1, 1, 1, 0.9f), 0.f, false, false},
      {"short of the right edge", "blue", {20, 12}, {-1.5f, 0}, Color::white(), 0.f, false, false},
      {"short of the top", "blue", {20, 12}, {0, -1.5f}, Color::white(), 0.f, false, false},
      {"turned a little", "blue", {20, 12}, {0, 0}, Color::white(), 3.f, false, false},
      {"mirrored", "blue", {20, 12}, {0, 0}, Color::white(), 0.f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World::Reset();
    MakeCamera();
    GameObject* sky = GameObject::Create("Sky");
    sky->transform()->SetPosition({c.at.x, c.at.y, 0.f});
    sky->transform()->SetLocalEulerAngles({0.f, 0.f, c.angle});
    auto* s = sky->AddComponent<SpriteRenderer>();
    s->sprite = c.picture;
    s->size = c.size;
    s->color = c.tint;
    s->flipX = c.flip;
    s->sortingOrder = -10;
    GameObject* coin = GameObject::Create("Coin");
    coin->transform()->SetPosition({1.f, 1.f, 0.f});
    coin->AddComponent<SpriteRenderer>()->sprite = "red";
    auto& render = World::Get().System<RenderSystem>();
    Frame();
    Frame();  // at a steady size now, drawn 1:1
    std::vector<uint32_t> shown[2];
    const Color leftovers[2] = {Color(1, 0, 1), Color(0, 1, 0)};
    for (int i = 0; i < 2; ++i) {
      Graphics::BeginFrame(leftovers[i]);
      Frame();
      shown[i] = Screen();
    }
    EXPECT_EQ(render.LastStats().screenCovered, c.covers);
    EXPECT_EQ(Differing(shown[0], shown[1]), 0) << "the last frame's leftovers show";
    EXPECT_TRUE(Near(PixelAt(kW / 2 + 18, kH / 2 - 18), 255, 0, 0)) << "what is drawn over the sky shows";
  }
}

// A clear that waits for the first drawing still happens before it, and before the frame is
// shown or saved; a frame declared covered keeps what is on the screen.
TEST_F(DrawingShortcutsTest, AWaitingClearHappensBeforeTheFirstDrawing) {
  Graphics::BeginFrame(Color(1, 0, 0));
  Graphics::BeginFrameLazily(Color(0, 0, 1));
  EXPECT_TRUE(Near(PixelAt(5, 5), 255, 0, 0)) << "not cleared yet";
  Graphics::BeginFrameLazily(Color(0, 1, 0));  // the later colour wins
  Draw::FilledRect({100, 100, 10, 10}, Color(1, 1, 1));
  EXPECT_TRUE(Near(PixelAt(5, 5), 0, 255, 0));
  EXPECT_TRUE(Near(PixelAt(105, 105), 255, 255, 255)) << "drawn over the clear, not under it";

  Graphics::BeginFrameLazily(Color(0, 0, 1));
  Graphics::Present();
  EXPECT_TRUE(Near(PixelAt(5, 5), 0, 0, 255)) << "cleared before it is shown";

  Graphics::BeginFrameLazily(Color(1, 0, 0));
  Graphics::SkipClear();
  Draw::FilledRect({0, 0, 10, 10}, Color(1, 1, 1));
  EXPECT_TRUE(Near(PixelAt(50, 50), 0, 0, 255)) << "a covered frame is not cleared";
}

}  // namespace

// Pictures blended by the game itself in software must land exactly as SDL's own blending
// would put them: every channel of every pixel, for every alpha over every background, tinted
// and faded, wherever the copy lands and however it is clipped.
#include "engine/render/SoftwareBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Draw.h"
#include "engine/render/Texture.h"
#include "tests/render/RenderTestScene.h"

namespace {

struct Tint {
  uint8_t r, g, b, a;
};

SDL_Surface* MakeSurface(int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  EXPECT_NE(s, nullptr);
  return s;
}

uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
}

// Every value of a source channel (across) against every value of a screen channel (down),
// in red and green the other way round, blue and the screen's alpha mixed: with every source
// alpha in turn, all pairs that can meet. 259 across, so rows do not end on four pixels.
constexpr int kAcross = 259, kDown = 256;
void FillSource(SDL_Surface* s, uint32_t alpha) {
  for (int y = 0; y < kDown; ++y)
    for (int x = 0; x < kAcross; ++x) {
      const uint32_t c = static_cast<uint32_t>(x & 0xFF), d = static_cast<uint32_t>(y);
      Row(s, y)[x] = (alpha << 24) | (c << 16) | (d << 8) | ((c * 7 + d) & 0xFFu);
    }
}
void FillScreen(SDL_Surface* s) {
  for (int y = 0; y < kDown; ++y)
    for (int x = 0; x < kAcross; ++x) {
      const uint32_t c = static_cast<uint32_t>(x & 0xFF), d = static_cast<uint32_t>(y);
      Row(s, y)[x] = (((c + d * 3) & 0xFFu) << 24) | (d << 16) | (c << 8) | ((d * 5 + c) & 0xFFu);
    }
}

// The first pixel where ours and SDL's differ, or "" when none does.
std::string FirstDifference(SDL_Surface* ours, SDL_Surface* sdl, uint32_t mask) {
  for (int y = 0; y < kDown; ++y)
    for (int x = 0; x < kAcross; ++x) {
      const uint32_t a = Row(ours, y)[x] & mask, b = Row(sdl, y)[x] & mask;
      if (a != b) {
        char text[96];
        std::snprintf(text, sizeof text, "at %d,%d ours %08x, SDL's %08x", x, y, a, b);
        return text;
      }
    }
  return "";
}

void CheckAgainstSdl(const Tint& tint, Uint32 screenFormat) {
  SDL_Surface* src = MakeSurface(kAcross, kDown);
  SDL_Surface* sdl = MakeSurface(kAcross, kDown, screenFormat);
  SDL_Surface* ours = MakeSurface(kAcross, kDown, screenFormat);
  ASSERT_TRUE(src && sdl && ours);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceColorMod(src, tint.r, tint.g, tint.b);
  SDL_SetSurfaceAlphaMod(src, tint.a);
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  // A screen without alpha shows only colour; what SDL leaves in its spare byte is not seen.
  const uint32_t mask = screenFormat == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFFu : 0x00FFFFFFu;
  for (uint32_t alpha = 0; alpha < 256; ++alpha) {
    FillSource(src, alpha);
    FillScreen(sdl);
    FillScreen(ours);
    ASSERT_EQ(SDL_BlitSurface(src, nullptr, sdl, nullptr), 0) << SDL_GetError();
    for (int y = 0; y < kDown; ++y) {
      if (plain)
        SoftwareBlend::BlendRow(Row(src, y), Row(ours, y), kAcross);
      else
        SoftwareBlend::BlendRowModulated(Row(src, y), Row(ours, y), kAcross, tint.r, tint.g, tint.b, tint.a);
    }
    const std::string diff = FirstDifference(ours, sdl, mask);
    ASSERT_EQ(diff, "") << "source alpha " << alpha << ", tint " << int(tint.r) << "," << int(tint.g) << ","
                        << int(tint.b) << "," << int(tint.a);
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(sdl);
  SDL_FreeSurface(ours);
}

#if defined(__SSE2__)
constexpr bool kOwnBlend = true;
#else
constexpr bool kOwnBlend = false;
#endif

TEST(SoftwareBlendRows, EveryPixelBlendsAsSdlBlendsIt) {
  if (!kOwnBlend) GTEST_SKIP() << "blending is left to SDL in this build";
  // Untinted (SDL's per-pixel alpha blend), then tinted and faded (its modulate-and-blend):
  // white faded, a dark outline colour, a colour at full alpha, the extremes of both.
  const Tint tints[] = {{255, 255, 255, 255}, {255, 255, 255, 217}, {20, 30, 60, 255}, {0, 0, 0, 128},
                        {255, 128, 1, 254},   {77, 200, 255, 1},    {255, 255, 255, 0}};
  for (const Tint& t : tints) CheckAgainstSdl(t, SDL_PIXELFORMAT_ARGB8888);
  // A window's screen has no alpha of its own.
  CheckAgainstSdl(tints[0], SDL_PIXELFORMAT_RGB888);
  CheckAgainstSdl(tints[3], SDL_PIXELFORMAT_RGB888);
}

class SoftwareBlendTest : public RenderTestScene {
 protected:
  void TearDown() override {
    SoftwareBlend::SetEnabled(true);
    RenderTestScene::TearDown();
  }
  static std::vector<uint32_t> Screen() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
    SDL_RenderReadPixels(Graphics::Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
    return pixels;
  }
  // Colour and alpha vary under the copies, so any difference in arithmetic shows.
  static void Backdrop() {
    Graphics::BeginFrame(Color(0.9f, 0.95f, 1.f));
    for (int x = 0; x < kW; x += 11)
      Draw::FilledRect({static_cast<float>(x), 0, 6, kH}, Color(0.1f + x % 7 * 0.1f, 0.6f, 0.3f, 0.7f));
    for (int y = 0; y < kH; y += 17)
      Draw::FilledRect({0, static_cast<float>(y), kW, 5}, Color(0.8f, 0.2f, 0.1f + y % 5 * 0.2f, 0.5f));
  }
  // Opaque ground, a soft edge, a clear sky and a translucent pane, like the game's pictures.
  static Texture Picture(int w, int h) {
    SDL_Surface* s = MakeSurface(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int ground = h / 2 + (x * 7 % 23) - (x / 3 % 9);
        uint32_t a = 0;
        if (y >= ground)
          a = 255;
        else if (y >= ground - 9)
          a = static_cast<uint32_t>(255 - (ground - y) * 27);
        if (x > w / 2 && x < w * 5 / 6 && y > h / 7 && y < h / 3) a = 224;  // like the water
        const uint32_t rgb =
            (static_cast<uint32_t>(x * 255 / w) << 16) | (static_cast<uint32_t>(y * 255 / h) << 8) | 0x40u;
        Row(s, y)[x] = (a << 24) | rgb;
      }
    Texture t = Texture::FromSurface(s, "picture");
    SDL_FreeSurface(s);
    return t;
  }
};

// The texture's pixels can be read back in software, and are the picture's.
TEST_F(SoftwareBlendTest, APictureKeepsItsPixelsReadableInSoftware) {
  SDL_Surface* s = MakeSurface(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) Row(s, y)[x] = 0x80102030u + static_cast<uint32_t>(x * 16 + y);
  Texture t = Texture::FromSurface(s, "tiny");
  ASSERT_NE(t.Pixels(), nullptr);
  ASSERT_GE(t.PixelPitch(), 5);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(t.Pixels()[y * t.PixelPitch() + x], Row(s, y)[x]);
  SDL_FreeSurface(s);
  Graphics::Shutdown();
  EXPECT_EQ(t.Pixels(), nullptr) << "gone with its renderer";
}

// Whole pictures and pictures copied by blocks, tinted and faded, inside the screen, over its
// edges and under a clip, show what SDL's blending shows, to the last bit.
TEST_F(SoftwareBlendTest, CopiesShowWhatSdlsBlendingShows) {
  if (!SoftwareBlend::Available()) GTEST_SKIP() << "blending is left to SDL here";
  const Texture pictures[] = {Picture(37, 29), Picture(150, 110)};
  ASSERT_FALSE(pictures[0].HasBlocks());
  ASSERT_TRUE(pictures[1].HasBlocks());
  const Color tints[] = {Color::white(), Color(1, 1, 1, 0.88f), Color(0.1f, 0.1f, 0.2f, 1.f), Color(0.2f, 0.6f, 1.f, 0.5f),
                         Color(1, 1, 1, 0.004f)};
  const struct {
    int x, y;
  } spots[] = {{3, 4}, {-17, -9}, {kW - 30, kH - 20}, {150, -60}, {-120, 100}};
  const struct {
    const char* what;
    bool on;
    Rect rect;
  } clips[] = {{"no clip", false, {}}, {"a clip", true, {21.f, 13.f, 190.f, 97.f}}, {"an empty clip", true, {5, 5, 0, 0}}};
  for (const Texture& picture : pictures)
    for (const Color& tint : tints)
      for (const auto& at : spots)
        for (const auto& clip : clips) {
          SCOPED_TRACE(std::to_string(picture.Width()) + " wide at " + std::to_string(at.x) + "," + std::to_string(at.y) +
                       ", tint " + std::to_string(tint.r) + " alpha " + std::to_string(tint.a) + ", " + clip.what);
          std::vector<uint32_t> shown[2];
          for (int own = 0; own < 2; ++own) {
            SoftwareBlend::SetEnabled(own == 1);
            Backdrop();
            if (clip.on) Draw::SetClip(clip.rect);
            Draw::TextureAt(picture, at.x, at.y, tint);
            Draw::ClearClip();
            shown[own] = Screen();
          }
          size_t differing = 0;
          for (size_t i = 0; i < shown[0].size(); ++i) differing += shown[0][i] != shown[1][i];
          EXPECT_EQ(differing, 0u);
        }
}

// Pictures turned to any angle (the ball rolling, a skeleton's parts), mirrored, tinted,
// faded, opaque or soft, small and large, partly off the screen or under a clip: the same
// pixels as SDL's own triangles.
TEST_F(SoftwareBlendTest, TurnedPicturesShowWhatSdlsTrianglesShow) {
  if (!SoftwareBlend::Available()) GTEST_SKIP() << "drawing is left to SDL here";
  SDL_Surface* solid = MakeSurface(40, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x) Row(solid, y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 6 << 16 | y * 10 << 8 | 0x80);
  const Texture opaque = Texture::FromSurface(solid, "solid");
  SDL_FreeSurface(solid);
  const Texture pictures[] = {Picture(37, 29), Picture(150, 110), opaque};
  ASSERT_TRUE(pictures[2].IsOpaque());
  const Color tints[] = {Color::white(), Color(1, 1, 1, 0.6f), Color(0.3f, 0.8f, 1.f, 1.f)};
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> along(-60.f, kW + 60.f), down(-60.f, kH + 60.f), turn(0.f, 360.f),
      size(3.f, 260.f);
  int drawn = 0;
  for (int n = 0; n < 160; ++n) {
    const Texture& picture = pictures[n % 3];
    const Color& tint = tints[n / 3 % 3];
    const Vector2 centre{along(random), down(random)};
    const Vector2 extent{size(random), n % 11 == 0 ? 0.7f : size(random) * 0.6f};  // now and then a sliver
    const float angle = n % 17 == 0 ? 0.5f : n % 19 == 0 ? 90.f : turn(random);
    const bool flip = n % 5 == 0, clipped = n % 4 == 1;
    SCOPED_TRACE("quad " + std::to_string(n) + " at " + std::to_string(centre.x) + "," + std::to_string(centre.y) +
                 " turned " + std::to_string(angle));
    // A tint left on the texture by an earlier copy (SDL leaves the last one) does not show.
    const Uint8 leftover = n % 7 == 3 ? 90 : 255;
    SDL_SetTextureColorMod(picture.Handle(), 255, leftover, leftover);
    SDL_SetTextureAlphaMod(picture.Handle(), leftover);
    std::vector<uint32_t> shown[2];
    for (int own = 0; own < 2; ++own) {
      SoftwareBlend::SetEnabled(own == 1);
      Backdrop();
      if (clipped) Draw::SetClip({30.f, 20.f, 200.f, 120.f});
      Draw::Texture(picture, Draw::FullUv, centre, extent, angle, flip, false, tint);
      Draw::ClearClip();
      shown[own] = Screen();
    }
    size_t differing = 0, changed = 0;
    Backdrop();
    const std::vector<uint32_t> bare = Screen();
    for (size_t i = 0; i < shown[0].size(); ++i) {
      differing += shown[0][i] != shown[1][i];
      changed += shown[0][i] != bare[i];
    }
    EXPECT_EQ(differing, 0u);
    drawn += changed > 0;
  }
  EXPECT_GT(drawn, 80) << "most quads land on the screen";
}

}  // namespace

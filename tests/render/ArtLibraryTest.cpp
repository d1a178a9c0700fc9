/*
 * Follows a picture from an SVG file to pixels: rasterised to a surface, fetched as a texture of a
 * requested size, and drawn by a sprite. The shared render scene supplies the folder, the SVG
 * writer, the camera and the pixel reads. Pictures that cannot be loaded must give a visible
 * placeholder and one error. Textures live only as long as the renderer they were made with, so
 * the last test shuts graphics down and starts it again.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Draw.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/RenderTestScene.h"

namespace {

class ArtLibraryTest : public RenderTestScene {};

// Reads a 32-bit pixel with alpha in the top byte, then red, green and blue: 0x80FF0000 gives
// (255, 0, 0, 128). Rows are stepped in bytes by pitch, which may be more than four times the
// width.
Rgba SurfacePixel(SDL_Surface* s, int x, int y) {
  const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
          static_cast<int>(p >> 24)};
}

TEST_F(ArtLibraryTest, RasterisesAtTheRequestedSizeWithStraightAlpha) {
  WriteSvg("halfRed", "<rect width='100' height='100' fill='#ff0000' fill-opacity='0.5'/>");
  std::string error;
  SDL_Surface* s = ArtLibrary::Rasterise(folder / "halfRed.svg", 40, 20, error);
  ASSERT_NE(s, nullptr) << error;
  EXPECT_EQ(s->w, 40);
  EXPECT_EQ(s->h, 20);
  const Rgba p = SurfacePixel(s, 20, 10);
  // Premultiplied this would read (128, 0, 0); the screen blends straight alpha.
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 0);
  // Half of 255 is 127.5, so rounding either way is accepted.
  EXPECT_NEAR(p.a, 128, 1);
  // The surface from Rasterise belongs to the caller.
  SDL_FreeSurface(s);
}

TEST_F(ArtLibraryTest, SizesFollowThePictureAndTheRequest) {
  WriteSvg("wide", "<rect width='300' height='100' fill='#00ff00'/>", 300, 100);
  EXPECT_TRUE(ArtLibrary::Exists("wide"));
  EXPECT_EQ(ArtLibrary::PixelSize("wide"), (Vector2{300.f, 100.f}));
  // 100 pixels make one world unit, so 300 by 100 pixels become 3 by 1.
  EXPECT_EQ(ArtLibrary::NaturalSize("wide"), (Vector2{3.f, 1.f}));
  struct Case {
    int request;
    int minLong;
  };
  // A request of 0 means the picture's own size, here 300, and 5000 is cut to the largest size
  // allowed.
  for (const Case c : {Case{0, 300}, Case{50, 50}, Case{123, 123}, Case{5000, ArtLibrary::kMaxPixels}}) {
    Texture t = ArtLibrary::Get("wide", c.request);
    ASSERT_TRUE(t.IsValid());
    EXPECT_GE(t.Width(), c.minLong) << c.request;
    // Sizes are rounded up to steps, so up to a fifth more than the request is accepted: for 123
    // the limit is 123 * 6 / 5 + 1 = 148.
    EXPECT_LE(t.Width(), std::max(c.minLong * 6 / 5 + 1, 16)) << "within a size step of the request";
    EXPECT_NEAR(static_cast<float>(t.Width()) / static_cast<float>(t.Height()), 3.f, 0.1f);
  }
  // Near requests share one texture.
  EXPECT_TRUE(ArtLibrary::Get("wide", 100) == ArtLibrary::Get("wide", 101));
  // The shipped pictures all load.
  ArtLibrary::SetFolder({});
  for (const char* name : {"ball_face", "coin", "heart", "cloud", "hill", "ground_dirt", "grass_top", "grass_tile", "sky"})
    EXPECT_TRUE(ArtLibrary::Exists(name)) << name;
  EXPECT_EQ(ArtLibrary::NaturalSize("ball_face"), (Vector2{1.f, 1.f}));
}

TEST_F(ArtLibraryTest, BrokenOrMissingArtIsReportedOnceAndShownAsAPlaceholder) {
  // The text stops in the middle of a tag, so the file exists but cannot be parsed.
  std::ofstream(folder / "broken.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='10'><rect";
  struct Case {
    const char* name;
    const char* says;
  };
  for (const Case c : {Case{"broken", "broken.svg"}, Case{"nothere", "nothere.svg"}}) {
    SCOPED_TRACE(c.name);
    World::Reset();
    LogCapture log;
    EXPECT_FALSE(ArtLibrary::Exists(c.name));
    EXPECT_TRUE(log.Contains(c.says, LogLevel::Error)) << "the message names the file";
    Texture t = ArtLibrary::Get(c.name, 64);
    EXPECT_TRUE(t.IsValid()) << "a placeholder, not nothing";
    // Asks again at another size: the failure has to be remembered for the name, not for each
    // size, or a second error would be logged.
    ArtLibrary::Get(c.name, 200);
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 1) << "reported once";

    // Drawn as a magenta and black checker where the sprite is.
    MakeCamera();
    GameObject* go = GameObject::Create("thing");
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sprite = c.name;
    s->size = {4.f, 4.f};
    Frame();
    bool magenta = false, black = false;
    // Takes 11 samples along one row across the sprite. Each colour only has to appear somewhere,
    // so the test does not depend on where the squares of the checker begin.
    for (int dx = -30; dx <= 30; dx += 6) {
      const Rgba p = PixelAt(kW / 2 + dx, kH / 2 + 5);
      magenta |= Near(p, 255, 0, 255);
      black |= Near(p, 0, 0, 0);
    }
    EXPECT_TRUE(magenta);
    EXPECT_TRUE(black);
  }
}

TEST_F(ArtLibraryTest, NothingIsMadeWithoutAScreenAndOldTexturesGoStale) {
  Texture t = ArtLibrary::Get("red", 32);
  ASSERT_TRUE(t.IsValid());
  // Shutdown destroys the renderer while t is still held, so the handle itself has to notice that
  // its texture is gone.
  Graphics::Shutdown();
  EXPECT_FALSE(t.IsValid()) << "freed with its renderer";
  EXPECT_FALSE(ArtLibrary::Get("red", 32).IsValid());
  Draw::Texture(t, Draw::FullUv, {10, 10}, {10, 10});  // harmless
  ASSERT_TRUE(Graphics::InitHeadless(kW, kH));
  EXPECT_FALSE(t.IsValid()) << "a new renderer does not revive it";
  // The same name and size must be made anew for the new renderer, not answered with the stale
  // texture from before.
  EXPECT_TRUE(ArtLibrary::Get("red", 32).IsValid());
}

}  // namespace

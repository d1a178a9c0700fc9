/*
 * These tests draw through Graphics and Draw and then read single pixels back, or load the saved
 * PNG, to see what really reached the screen. They cover starting and shutting down with and
 * without a window, resizing, the basic shapes, clipping, textured triangles and saving. Every
 * drawing test begins with BeginFrame in a known colour, so a pixel that was missed shows that
 * colour. The screen is shared static state, so a test that shuts it down has no drawing left to
 * do afterwards.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"
#include "tests/render/RenderTestScene.h"

namespace {

class GraphicsTest : public RenderTestScene {};

TEST_F(GraphicsTest, HeadlessScreenHasItsSizeAndClears) {
  EXPECT_TRUE(Graphics::IsInitialised());
  EXPECT_TRUE(Graphics::IsHeadless());
  EXPECT_EQ(Graphics::ScreenWidth(), kW);
  EXPECT_EQ(Graphics::ScreenHeight(), kH);
  EXPECT_FLOAT_EQ(Graphics::PixelDensity(), 1.f);
  Graphics::BeginFrame(Color(0, 1, 0));
  EXPECT_TRUE(Near(PixelAt(0, 0), 0, 255, 0));
  EXPECT_TRUE(Near(PixelAt(kW - 1, kH - 1), 0, 255, 0));
  // After shutdown the width falls back to the default instead of keeping the old screen's, and a
  // width of 0 is then refused with an error that gives the size.
  Graphics::Shutdown();
  EXPECT_FALSE(Graphics::IsInitialised());
  EXPECT_EQ(Graphics::ScreenWidth(), Graphics::kDefaultWidth);
  LogCapture log;
  EXPECT_FALSE(Graphics::InitHeadless(0, 100));
  EXPECT_TRUE(log.Contains("0x100", LogLevel::Error));
}

// The window path runs on SDL's dummy video driver here: same drawing, same screenshot.
TEST_F(GraphicsTest, WindowModeDrawsAndFollowsResizes) {
  // Kept to the dummy driver even when the runner forgot to say so: no display is needed.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  // The final 0 means a value already in the environment is kept.
  SDL_setenv("SDL_RENDER_DRIVER", "software", 0);
  // The fixture's headless screen is still up at this point, so opening the window has to take its
  // place.
  ASSERT_TRUE(Graphics::InitWindow("Roll Quest test", 200, 100));
  EXPECT_FALSE(Graphics::IsHeadless());
  ASSERT_NE(Graphics::Window(), nullptr);
  EXPECT_EQ(Graphics::ScreenWidth(), 200);
  EXPECT_EQ(Graphics::ScreenHeight(), 100);
  EXPECT_GT(Graphics::PixelDensity(), 0.f);
  Graphics::BeginFrame(Color(1, 1, 1));
  Draw::FilledRect({0, 0, 50, 50}, Color(0, 0, 1));
  const auto file = folder / "window.png";
  // Saved before Present, since SDL does not promise that the drawn frame can still be read once
  // it has been presented.
  EXPECT_TRUE(Graphics::SavePng(file.string()));
  Graphics::Present();
  SDL_Surface* img = IMG_Load(file.string().c_str());
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, 200);
  SDL_FreeSurface(img);
  SDL_SetWindowSize(Graphics::Window(), 300, 120);
  // No events are pumped in this test, so the resize is passed on by hand; the new size is
  // expected right after it.
  Graphics::HandleResize();
  EXPECT_EQ(Graphics::ScreenWidth(), 300);
  EXPECT_EQ(Graphics::ScreenHeight(), 120);
  Graphics::ToggleFullscreen();  // whatever the driver allows, sizes stay readable
  Graphics::ToggleFullscreen();
  EXPECT_GT(Graphics::ScreenWidth(), 0);
  Graphics::Shutdown();
  EXPECT_EQ(Graphics::Window(), nullptr);
}

// The points are chosen close to the edges. The line is 6 thick around y = 20 and covers 17 to 23,
// so y = 25 is clear. The triangle's long side runs along x + y = 160: (20, 110) adds up to 130
// and is inside, (55, 145) to 200 and is outside. The five-cornered shape has its notch tip at
// (230, 130), so (230, 150) must stay white, which filling its outer hull would not leave.
TEST_F(GraphicsTest, PrimitivesFillWhatTheySay) {
  Graphics::BeginFrame(Color(1, 1, 1));
  Draw::FilledRect({10, 10, 20, 10}, Color(1, 0, 0));
  Draw::Circle({100, 50}, 15, Color(0, 0, 1));
  Draw::Line({150, 20}, {250, 20}, 6, Color(0, 1, 0));
  const Vector2 tri[] = {{10, 100}, {60, 100}, {10, 150}};
  Draw::FilledPolygon(tri, Color(0, 0, 0));
  const Vector2 concave[] = {{200, 100}, {260, 100}, {260, 160}, {230, 130}, {200, 160}};  // notch at the bottom
  Draw::FilledPolygon(concave, Color(1, 0, 1));
  Draw::RectOutline({280, 10, 30, 30}, 3, Color(0, 0, 0));

  struct Case {
    int x, y;
    int r, g, b;
    const char* what;
  };
  const Case cases[] = {
      {20, 15, 255, 0, 0, "rect inside"},       {35, 15, 255, 255, 255, "rect outside"},
      {100, 50, 0, 0, 255, "circle centre"},    {112, 50, 0, 0, 255, "circle near edge"},
      {100, 70, 255, 255, 255, "circle out"},   {200, 20, 0, 255, 0, "line"},
      {200, 25, 255, 255, 255, "beside line"},  {20, 110, 0, 0, 0, "triangle"},
      {55, 145, 255, 255, 255, "past the hypotenuse"},
      {204, 150, 255, 0, 255, "concave left leg"}, {230, 150, 255, 255, 255, "concave notch"},
      {281, 25, 0, 0, 0, "outline side"},       {295, 25, 255, 255, 255, "outline hollow"},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(PixelAt(c.x, c.y), c.r, c.g, c.b)) << c.what << ShowRgba(PixelAt(c.x, c.y));
}

// With half a width of 4, the outer corner of the bend at (100, 20) reaches (104, 16). Pixel (102,
// 18) lies past the end of both straight pieces, so only the join can fill it.
TEST_F(GraphicsTest, PolylineJoinsAndClipLimitsDrawing) {
  Graphics::BeginFrame(Color(1, 1, 1));
  const Vector2 path[] = {{20, 20}, {100, 20}, {100, 100}};
  Draw::Polyline(path, 8, Color(0, 0, 0));
  EXPECT_TRUE(Near(PixelAt(60, 20), 0, 0, 0));
  EXPECT_TRUE(Near(PixelAt(100, 60), 0, 0, 0));
  EXPECT_TRUE(Near(PixelAt(102, 18), 0, 0, 0)) << "the outer corner is filled by the mitre";
  EXPECT_TRUE(Near(PixelAt(60, 60), 255, 255, 255));

  // The clip spans x 150 to 200 and y 0 to 50; the three points below are inside it, to its right
  // and beneath it.
  Draw::SetClip({150, 0, 50, 50});
  Draw::FilledRect({0, 0, static_cast<float>(kW), static_cast<float>(kH)}, Color(1, 0, 0));
  Draw::ClearClip();
  EXPECT_TRUE(Near(PixelAt(160, 10), 255, 0, 0));
  EXPECT_TRUE(Near(PixelAt(210, 10), 255, 255, 255));
  EXPECT_TRUE(Near(PixelAt(160, 60), 255, 255, 255));
  // An empty clip hides everything (SDL alone would read it as "no clip").
  Draw::SetClip({10, 10, 0, 0});
  Draw::FilledRect({0, 0, static_cast<float>(kW), static_cast<float>(kH)}, Color(0, 0, 1));
  Draw::ClearClip();
  EXPECT_TRUE(Near(PixelAt(250, 150), 255, 255, 255));
}

TEST_F(GraphicsTest, TexturedTrianglesUseUvsAndRejectBadIndices) {
  Graphics::BeginFrame(Color(1, 1, 1));
  Texture t = ArtLibrary::Get("leftRed", 64);
  const Draw::Vertex quad[] = {{{0, 0}, {0, 0}},    {{100, 0}, {1, 0}},   {{100, 100}, {1, 1}},
                               {{0, 0}, {0, 0}},    {{100, 100}, {1, 1}}, {{0, 100}, {0, 1}}};
  // With an empty index list the vertices are taken in order, three to a triangle. Across 100
  // pixels u runs from 0 to 1, so x = 25 samples the red half and x = 75 the blue one.
  Draw::TexturedTriangles(&t, quad, {});
  EXPECT_TRUE(Near(PixelAt(25, 50), 255, 0, 0));
  EXPECT_TRUE(Near(PixelAt(75, 50), 0, 0, 255));
  // Colour without a texture; an index past the vertices draws nothing instead of reading past them.
  const Draw::Vertex tri[] = {{{150, 0}, {}, Color(0, 1, 0)}, {{250, 0}, {}, Color(0, 1, 0)}, {{150, 100}, {}, Color(0, 1, 0)}};
  // Only indices 0 to 2 exist. The good list afterwards paints the very pixel checked here, which
  // shows that it stayed white because of the bad index and not because it was out of reach.
  const int bad[] = {0, 1, 7};
  Draw::TexturedTriangles(nullptr, tri, bad);
  EXPECT_TRUE(Near(PixelAt(160, 10), 255, 255, 255));
  const int good[] = {0, 1, 2};
  Draw::TexturedTriangles(nullptr, tri, good);
  EXPECT_TRUE(Near(PixelAt(160, 10), 0, 255, 0));
}

TEST_F(GraphicsTest, SavePngWritesWhatTheScreenShows) {
  Graphics::BeginFrame(Color(1, 1, 1));
  Draw::FilledRect({0, 0, 40, 40}, Color(1, 0, 0));
  const auto file = folder / "shot.png";
  ASSERT_TRUE(Graphics::SavePng(file.string()));
  SDL_Surface* img = IMG_Load(file.string().c_str());
  ASSERT_NE(img, nullptr) << IMG_GetError();
  EXPECT_EQ(img->w, kW);
  EXPECT_EQ(img->h, kH);
  // The format IMG_Load returns depends on the file, so the picture is converted before its pixels
  // are compared as whole 0xAARRGGBB values.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
  // Rows are stepped by pitch, in bytes, because a row may be padded beyond its width. Coordinates
  // are not checked against the size.
  auto at = [&](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(conv->pixels) + y * conv->pitch)[x];
  };
  EXPECT_EQ(at(10, 10), 0xFFFF0000u);
  EXPECT_EQ(at(100, 100), 0xFFFFFFFFu);
  SDL_FreeSurface(conv);
  SDL_FreeSurface(img);
  // No partial file may be left beside the picture after a successful save.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));

  // A folder that does not exist: a clear error naming the path, and nothing left behind.
  LogCapture log;
  const auto bad = folder / "no" / "such" / "dir" / "shot.png";
  EXPECT_FALSE(Graphics::SavePng(bad.string()));
  EXPECT_TRUE(log.Contains(bad.string(), LogLevel::Error));
  // An existing picture is not damaged by a failed write over it.
  Graphics::Shutdown();
  // With no screen there is nothing to save, so this must fail before it touches the picture
  // written earlier, which still has to load.
  EXPECT_FALSE(Graphics::SavePng(file.string()));
  SDL_Surface* again = IMG_Load(file.string().c_str());
  EXPECT_NE(again, nullptr);
  SDL_FreeSurface(again);
}

}  // namespace

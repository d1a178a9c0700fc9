/*
 * Gives each test a clean world, a software-readable screen and its own picture folder, then takes
 * them down again afterwards. Set-up writes the pictures before it points the art library at them
 * and starts the renderer last. A test then places a camera and objects, calls Frame() to draw,
 * and reads the result back with PixelAt(), usually judged by Near().
 */
#pragma once
// Shared set-up of the drawing tests: a fresh World, a small headless screen and a folder of
// flat-coloured test pictures, so pixel checks are exact.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

struct Rgba {
  int r, g, b, a;
};

inline std::string ShowRgba(const Rgba& c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

// Within `tolerance` per channel (software blending rounds).
inline bool Near(const Rgba& c, int r, int g, int b, int tolerance = 3) {
  // Alpha is not compared. With the default tolerance, red 252 passes for 255 and 251 does not.
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

class RenderTestScene : public ::testing::Test {
 protected:
  static constexpr int kW = 320;
  static constexpr int kH = 180;

  void SetUp() override {
    World::Reset();
    std::random_device rd;
    // The random suffix keeps test processes running side by side from sharing a folder, which
    // TearDown() deletes whole.
    folder = std::filesystem::temp_directory_path() / ("rq_render_test_" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    WriteSvg("red", "<rect width='100' height='100' fill='#ff0000'/>");
    WriteSvg("blue", "<rect width='100' height='100' fill='#0000ff'/>");
    WriteSvg("green", "<rect width='100' height='100' fill='#00ff00'/>");
    // Left half red, right half blue; top half red, bottom half blue.
    WriteSvg("leftRed", "<rect width='50' height='100' fill='#ff0000'/><rect x='50' width='50' height='100' fill='#0000ff'/>");
    WriteSvg("topRed", "<rect width='100' height='50' fill='#ff0000'/><rect y='50' width='100' height='50' fill='#0000ff'/>");
    ArtLibrary::SetFolder(folder);
    // A failure here skips the test body, but TearDown() still runs.
    ASSERT_TRUE(Graphics::InitHeadless(kW, kH));
  }
  void TearDown() override {
    World::Reset();
    Graphics::Shutdown();
    ArtLibrary::SetFolder({});
    std::error_code ec;
    // Taking an error code keeps a failed removal from throwing out of the tear-down.
    std::filesystem::remove_all(folder, ec);
  }

  void WriteSvg(const std::string& name, const std::string& body, int w = 100, int h = 100) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends.
    std::ofstream(folder / (name + ".svg")) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w
                                             << "' height='" << h << "' viewBox='0 0 " << w << " " << h << "'>"
                                             << body << "</svg>";
  }

  // A camera at `pos` showing `orthographicSize` half-height, on white.
  Camera* MakeCamera(Vector2 pos = {}, float orthographicSize = 5.f) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({pos.x, pos.y, -10.f});
    auto* cam = go->AddComponent<Camera>();
    // At the default 5, the 180 pixel rows span 10 units, or 18 pixels a unit.
    cam->orthographicSize = orthographicSize;
    cam->backgroundColor = Color::white();
    return cam;
  }

  static Rgba PixelAt(int x, int y) {
    Uint32 px = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(Graphics::Renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    // ARGB puts alpha in the top byte: 0xFF0000FF becomes (0,0,255,255).
    return {static_cast<int>((px >> 16) & 0xFF), static_cast<int>((px >> 8) & 0xFF), static_cast<int>(px & 0xFF),
            static_cast<int>(px >> 24)};
  }
  // Fractions are cut, not rounded: 160.9 reads column 160.
  static Rgba PixelAt(Vector2 p) { return PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); }

  // One frame of the game, which draws it.
  static void Frame() { World::Get().Frame(1.0 / 60.0); }

  std::filesystem::path folder;
};

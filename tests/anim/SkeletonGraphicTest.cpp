/*
 * Draws a skeleton as part of a canvas into an offscreen surface and compares exact pixel colours.
 * The fixture writes a flat white picture and a two-bone skeleton to a temporary folder, points
 * both the art library and the skeleton cache at it, and opens a 960 by 540 surface on which the
 * canvas scale is 0.5. MakeGraphic places the skeleton, Draw clears the surface and draws the
 * canvases, and Pixel reads the result. A last test builds the component from JSON and steps its
 * clock.
 */
#include "engine/anim/SkeletonGraphic.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/anim/SkeletonDataCache.h"
#include "engine/content/ContentLoader.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using namespace uitest;

// A flat white square one skeleton unit across, a blue one on a bone 1 unit to the right.
class SkeletonGraphicTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas::SetScreenSizeOverride(std::nullopt);
    std::random_device rd;
    // The random suffix keeps test runs at the same time from writing to or deleting each other's
    // folder.
    folder = std::filesystem::temp_directory_path() / ("rq_skeleton_graphic_" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "white.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                                           "<rect width='100' height='100' fill='#ffffff'/></svg>";
    std::ofstream(folder / "flat.json") << R"({
      "parts": { "square": { "art": "white", "size": [1, 1] } },
      "bones": [ { "name": "root" }, { "name": "side", "parent": "root", "position": [1, 0] } ],
      "slots": [ { "name": "middle", "bone": "root", "attachment": "square" },
                 { "name": "side", "bone": "side", "attachment": "square", "color": "#0000ff" } ],
      "animations": { "idle": { "duration": 1 } } })";
    ArtLibrary::SetFolder(folder);
    SkeletonDataCache::SetFolder(folder);
    ASSERT_TRUE(Graphics::InitHeadless(960, 540));  // canvas scale 0.5
  }
  // Graphics goes down first, and both folders are pointed elsewhere before the files they refer
  // to are removed.
  void TearDown() override {
    Graphics::Shutdown();
    ArtLibrary::SetFolder({});
    SkeletonDataCache::SetFolder(ContentLoader::Root() / "anim");
    std::filesystem::remove_all(folder);
    UiTest::TearDown();
  }
  void Draw() {
    Graphics::BeginFrame(Color::black());
    Ui().DrawCanvases();
  }
  // A row's length in bytes may exceed its visible width, so the row is found with pitch in bytes
  // and only then indexed as 32-bit pixels. The mask drops the top byte, leaving 0xRRGGBB. x and y
  // must lie inside the surface.
  static Uint32 Pixel(int x, int y) {
    SDL_Surface* s = Graphics::Surface();
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFFu;
  }
  SkeletonGraphic* MakeGraphic(Transform* parent) {
    GameObject* go = MakeRect("Ball", parent, {0, 0}, {400, 400});
    auto* g = go->AddComponent<SkeletonGraphic>();
    g->skeletonDataName = "flat";
    // One skeleton unit is 200 canvas units, and 200 * 0.5 = 100 pixels on the surface.
    g->skeletonScale = 200.f;  // 100 screen pixels at half scale
    g->Initialize(true);
    return g;
  }
  std::filesystem::path folder;
};

TEST_F(SkeletonGraphicTest, DrawnOnItsPivotAtItsScaleWithTheGraphicTint) {
  Canvas* canvas = MakeCanvas();
  SkeletonGraphic* g = MakeGraphic(canvas->transform());
  Draw();
  // The pivot lands at the surface's centre, (480, 270), so the white square covers x 430 to 530
  // and y 220 to 320, and the blue one x 530 to 630. (520, 230) is near a corner and (480, 330)
  // just outside.
  EXPECT_EQ(Pixel(480, 270), 0xFFFFFFu) << "the middle square on the rectangle's pivot";
  EXPECT_EQ(Pixel(520, 230), 0xFFFFFFu);
  EXPECT_EQ(Pixel(580, 270), 0x0000FFu) << "the side bone one unit (100 px) to the right";
  EXPECT_EQ(Pixel(480, 330), 0u);

  g->color = Color(1, 0, 0);
  Draw();
  EXPECT_EQ(Pixel(480, 270), 0xFF0000u) << "the Graphic colour tints the skeleton";
  // Tints multiply channel by channel: (1, 0, 0) times the slot's (0, 0, 1) is black.
  EXPECT_EQ(Pixel(580, 270), 0u) << "red times blue";

  g->color = Color::white();
  g->SetAlpha(0.f);
  Draw();
  EXPECT_EQ(Pixel(480, 270), 0u) << "the skeleton's opacity";
  // Made opaque again first, so the canvas group alone can be the reason for the empty pixel
  // below.
  g->SetAlpha(1.f);
  canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.f;
  Draw();
  EXPECT_EQ(Pixel(480, 270), 0u) << "the canvas group's opacity";
}

TEST_F(SkeletonGraphicTest, LetsPressesThroughAndComesFromContent) {
  LoadResult r = ContentLoader::LoadText(R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ],
      "children": [ { "name": "Preview", "components": [
        { "type": "RectTransform", "sizeDelta": [300, 300] },
        { "type": "SkeletonGraphic", "skeletonData": "flat", "startingAnimation": "idle", "startingLoop": true,
          "skeletonScale": 150, "unscaledTime": true } ] } ] })",
                                         "page.json");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
  auto* g = r.root->GetComponentInChildren<SkeletonGraphic>();
  ASSERT_TRUE(g && g->IsValid());
  // The JSON does not mention raycastTarget, so this checks the component's default.
  EXPECT_FALSE(g->raycastTarget);
  EXPECT_FLOAT_EQ(g->skeletonScale, 150.f);
  EXPECT_EQ(g->GetAnimationState()->GetCurrent(0)->AnimationName(), "idle");
  Step(3);
  // Three steps of 1/60 s make 0.05 s.
  EXPECT_NEAR(g->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.05f, 1e-4f);
}

}  // namespace

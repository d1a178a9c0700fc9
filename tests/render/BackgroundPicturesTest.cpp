// While the iris covers the screen the next scene's pictures are made in the background:
// frames go on without waiting for them, and the first frame after the cover lifts must show
// every picture exactly as if it had been made on the spot.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/RenderTestScene.h"

namespace {

class BackgroundPicturesTest : public RenderTestScene {
 protected:
  void SetUp() override {
    RenderTestScene::SetUp();
    Build();
  }
  // The camera and one sprite of each way a sprite is drawn: 1:1 at its exact size,
  // stretched (turned), and in tiles (far larger than the screen, behind the others).
  void Build() {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition({0.f, 0.f, -10.f});
    camObject->AddComponent<Camera>()->orthographicSize = 1.f;  // 90 pixels per unit
    cam = camObject->GetComponent<Camera>();
    cam->backgroundColor = Color::FromRgba8(0, 0, 0);
    Add("Exact", "leftRed", {-1.f, 0.f}, {1.f, 1.f}, 0.f, 0);
    Add("Turned", "topRed", {1.f, 0.f}, {1.f, 1.f}, 30.f, 0);
    Add("Huge", "green", {0.f, 0.f}, {60.f, 60.f}, 0.f, -10);
  }
  void TearDown() override {
    ArtLibrary::SetMakeInBackground(false);
    RenderTestScene::TearDown();
  }

  void Add(const char* name, const char* art, Vector2 at, Vector2 size, float degrees, int order) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition({at.x, at.y, 0.f});
    g->transform()->SetEulerAngles({0.f, 0.f, degrees});
    auto* s = g->AddComponent<SpriteRenderer>();
    s->sprite = art;
    s->size = size;
    s->sortingOrder = order;
  }

  // The same scene built afresh and drawn with every picture made on the spot.
  std::vector<uint32_t> MadeOnTheSpot() {
    World::Reset();
    ArtLibrary::Clear();
    Build();
    auto& render = World::Get().System<RenderSystem>();
    render.Draw();
    render.Draw();
    return Screen();
  }

  std::vector<uint32_t> Screen() const {
    std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
    SDL_RenderReadPixels(Graphics::Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
    return pixels;
  }

  Camera* cam = nullptr;
};

TEST_F(BackgroundPicturesTest, PicturesMadeBehindTheCoverAreAllThereWhenItLifts) {
  auto& render = World::Get().System<RenderSystem>();
  ArtLibrary::SetMakeInBackground(true);
  render.Draw();
  const std::vector<uint32_t> covered = Screen();
  EXPECT_EQ(covered[static_cast<size_t>(kH / 2) * kW + 5], 0xFF000000u) << "the huge picture is not waited for";
  EXPECT_EQ(covered[static_cast<size_t>(kH / 2) * kW + kW / 2 - 100], 0xFF000000u) << "nor the exact one";

  ArtLibrary::SetMakeInBackground(false);
  render.Draw();
  const std::vector<uint32_t> uncovered = Screen();
  EXPECT_EQ(uncovered, MadeOnTheSpot()) << "the first uncovered frame shows everything";
}

// Behind the cover nothing of the world shows, so while its pictures are being made it is not
// drawn at all; the frame that brings the last of them in does not draw it either (that frame
// has its uploads to do), the next covered one draws it whole, as it will look uncovered.
TEST_F(BackgroundPicturesTest, BehindTheCoverTheWorldIsDrawnOnlyOnceItsPicturesAreIn) {
  auto& render = World::Get().System<RenderSystem>();
  ArtLibrary::SetMakeInBackground(true);
  render.Draw();
  EXPECT_TRUE(render.LastStats().hiddenWhileMaking);
  EXPECT_EQ(render.LastStats().drawn, 0);
  ASSERT_TRUE(ArtLibrary::BackgroundPending());
  for (int i = 0; i < 5000 && ArtLibrary::BackgroundPending(); ++i) {
    SDL_Delay(1);
    render.Draw();
    EXPECT_TRUE(render.LastStats().hiddenWhileMaking) << "frame " << i;
    EXPECT_EQ(render.LastStats().drawn, 0) << "frame " << i;
  }
  ASSERT_FALSE(ArtLibrary::BackgroundPending()) << "the pictures never came";
  render.Draw();
  EXPECT_FALSE(render.LastStats().hiddenWhileMaking);
  EXPECT_EQ(render.LastStats().drawn, 3);
  const std::vector<uint32_t> covered = Screen();
  ArtLibrary::SetMakeInBackground(false);
  EXPECT_EQ(covered, MadeOnTheSpot()) << "drawn under the cover as it shows once uncovered";
}

TEST_F(BackgroundPicturesTest, PicturesMadeForAScreenThatHasGoneAreDropped) {
  auto& render = World::Get().System<RenderSystem>();
  ArtLibrary::SetMakeInBackground(true);
  render.Draw();
  // The window is made again (as on a lost device) while the pictures are being made.
  Graphics::Shutdown();
  ASSERT_TRUE(Graphics::InitHeadless(kW, kH));
  ArtLibrary::SetMakeInBackground(false);
  render.Draw();
  render.Draw();
  const std::vector<uint32_t> after = Screen();
  EXPECT_EQ(after, MadeOnTheSpot()) << "what was made for the old screen was never shown on the new one";
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/CameraController.h"
#include "engine/render/Draw.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "tests/render/RenderTestScene.h"

namespace {

class RenderSystemTest : public RenderTestScene {
 protected:
  SpriteRenderer* MakeSprite(const std::string& art, Vector2 pos, Vector2 size = {1.f, 1.f}, int order = 0) {
    GameObject* go = GameObject::Create(art);
    go->transform()->SetPosition({pos.x, pos.y, 0.f});
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sprite = art;
    s->size = size;
    s->sortingOrder = order;
    return s;
  }
};

// The sprite appears where the camera maps its position, and nowhere else.
TEST_F(RenderSystemTest, SpriteIsDrawnWhereTheCameraPutsIt) {
  struct Case {
    Vector2 camera;
    float orthographicSize;
    Vector2 sprite;
  };
  const Case cases[] = {
      {{0, 0}, 5.f, {0, 0}},
      {{0, 0}, 5.f, {2, 1}},
      {{10, -3}, 5.f, {12, -4}},
      {{0, 0}, 2.5f, {-1, 0.5f}},
  };
  for (const Case& c : cases) {
    World::Reset();
    Camera* cam = MakeCamera(c.camera, c.orthographicSize);
    MakeSprite("red", c.sprite, {1, 1});
    Frame();
    const Vector2 at = cam->WorldToScreenPoint(c.sprite);
    const float half = cam->PixelsPerUnit(Graphics::ScreenSize()) * 0.5f;
    SCOPED_TRACE("sprite at " + std::to_string(c.sprite.x) + "," + std::to_string(c.sprite.y));
    EXPECT_TRUE(Near(PixelAt(at), 255, 0, 0)) << ShowRgba(PixelAt(at));
    EXPECT_TRUE(Near(PixelAt(at + Vector2{half - 2, half - 2}), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(at + Vector2{half + 3, 0}), 255, 255, 255));
    EXPECT_TRUE(Near(PixelAt(at - Vector2{0, half + 3}), 255, 255, 255));
  }
}

TEST_F(RenderSystemTest, SortingOrderThenCreationDecidesWhatIsOnTop) {
  MakeCamera();
  SpriteRenderer* red = MakeSprite("red", {0, 0}, {2, 2}, 1);
  SpriteRenderer* blue = MakeSprite("blue", {0, 0}, {2, 2}, 0);
  const Vector2 mid{kW / 2.f, kH / 2.f};
  Frame();
  EXPECT_TRUE(Near(PixelAt(mid), 255, 0, 0)) << "higher order on top";
  red->sortingOrder = -1;
  Frame();
  EXPECT_TRUE(Near(PixelAt(mid), 0, 0, 255)) << "order changes are seen next frame";
  red->sortingOrder = 0;
  Frame();
  EXPECT_TRUE(Near(PixelAt(mid), 0, 0, 255)) << "same order: the later one covers the earlier";
  blue->SetEnabled(false);
  Frame();
  EXPECT_TRUE(Near(PixelAt(mid), 255, 0, 0)) << "a disabled renderer is not drawn";
  red->gameObject()->SetActive(false);
  Frame();
  EXPECT_TRUE(Near(PixelAt(mid), 255, 255, 255)) << "an inactive object is not drawn";
  blue->SetEnabled(true);
  Destroy(blue->gameObject());
  Frame();
  Frame();
  EXPECT_TRUE(Near(PixelAt(mid), 255, 255, 255)) << "a destroyed one is gone";
}

TEST_F(RenderSystemTest, FlipsAndMirroringSwapTheHalves) {
  Camera* cam = MakeCamera();
  SpriteRenderer* lr = MakeSprite("leftRed", {-2, 0}, {2, 2});
  SpriteRenderer* tr = MakeSprite("topRed", {2, 0}, {2, 2});
  const float q = cam->PixelsPerUnit(Graphics::ScreenSize()) * 0.5f;  // a quarter of the 2-unit sprite
  const Vector2 l = cam->WorldToScreenPoint(Vector2{-2, 0}), t = cam->WorldToScreenPoint(Vector2{2, 0});
  struct Case {
    bool flipX, flipY, mirrorByRotation;
    bool leftIsRed, topIsRed;
  };
  const Case cases[] = {
      {false, false, false, true, true},
      {true, false, false, false, true},
      {false, true, false, true, false},
      {true, true, false, false, false},
      {false, false, true, false, true},  // 180 degrees about y mirrors like flipX
  };
  for (const Case& c : cases) {
    lr->flipX = tr->flipX = c.flipX;
    lr->flipY = tr->flipY = c.flipY;
    const Vector3 rot{0.f, c.mirrorByRotation ? 180.f : 0.f, 0.f};
    lr->transform()->SetLocalEulerAngles(rot);
    tr->transform()->SetLocalEulerAngles(rot);
    Frame();
    SCOPED_TRACE(std::to_string(c.flipX) + std::to_string(c.flipY) + std::to_string(c.mirrorByRotation));
    const Rgba left = PixelAt(l - Vector2{q, 0}), right = PixelAt(l + Vector2{q, 0});
    EXPECT_TRUE(Near(left, c.leftIsRed ? 255 : 0, 0, c.leftIsRed ? 0 : 255)) << ShowRgba(left);
    EXPECT_TRUE(Near(right, c.leftIsRed ? 0 : 255, 0, c.leftIsRed ? 255 : 0)) << ShowRgba(right);
    if (!c.mirrorByRotation) {
      const Rgba top = PixelAt(t - Vector2{0, q}), bottom = PixelAt(t + Vector2{0, q});
      EXPECT_TRUE(Near(top, c.topIsRed ? 255 : 0, 0, c.topIsRed ? 0 : 255)) << ShowRgba(top);
      EXPECT_TRUE(Near(bottom, c.topIsRed ? 0 : 255, 0, c.topIsRed ? 255 : 0)) << ShowRgba(bottom);
    }
  }
}

// Pictures that stick out of the screen are cut to it; the part left shows the right pixels.
TEST_F(RenderSystemTest, SpritesCutByTheScreenEdgeKeepTheirPicture) {
  Camera* cam = MakeCamera();
  const float edge = cam->ViewRect().x;  // left edge of the view
  SpriteRenderer* s = MakeSprite("leftRed", {edge + 0.5f, 0.f}, {4.f, 2.f});  // red half mostly off screen
  for (bool flip : {false, true}) {
    s->flipX = flip;
    Frame();
    SCOPED_TRACE(flip);
    const Rgba nearEdge = PixelAt(cam->WorldToScreenPoint(Vector2{edge + 0.2f, 0.f}));
    const Rgba further = PixelAt(cam->WorldToScreenPoint(Vector2{edge + 1.5f, 0.f}));
    EXPECT_TRUE(Near(nearEdge, flip ? 0 : 255, 0, flip ? 255 : 0)) << ShowRgba(nearEdge);
    EXPECT_TRUE(Near(further, flip ? 255 : 0, 0, flip ? 0 : 255)) << ShowRgba(further);
  }
  // Larger than the whole screen in every direction.
  s->flipX = false;
  s->transform()->SetPosition({0.f, 0.f, 0.f});
  s->size = {40.f, 40.f};
  Frame();
  EXPECT_TRUE(Near(PixelAt(kW / 2 - 5, kH / 2), 255, 0, 0));
  EXPECT_TRUE(Near(PixelAt(kW / 2 + 5, kH / 2), 0, 0, 255));
}

// A sprite that keeps its size on screen is drawn 1:1 from a picture made at exactly that
// size: still stretched to the sprite's proportions, tinted, cut by the screen edge, and
// back on the scaled path while it changes size.
TEST_F(RenderSystemTest, ASpriteAtASteadySizeLooksTheSameDrawnOneToOne) {
  Camera* cam = MakeCamera();
  SpriteRenderer* s = MakeSprite("leftRed", {0.f, 0.f}, {8.f, 1.f});  // a square picture stretched wide
  auto at = [&](float x) { return PixelAt(cam->WorldToScreenPoint(Vector2{x, 0.f})); };
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    SCOPED_TRACE(frame);
    EXPECT_TRUE(Near(at(-3.5f), 255, 0, 0)) << ShowRgba(at(-3.5f));
    EXPECT_TRUE(Near(at(-0.2f), 255, 0, 0)) << "stretched, not fitted inside" << ShowRgba(at(-0.2f));
    EXPECT_TRUE(Near(at(0.2f), 0, 0, 255)) << ShowRgba(at(0.2f));
    EXPECT_TRUE(Near(at(3.5f), 0, 0, 255)) << ShowRgba(at(3.5f));
    EXPECT_TRUE(Near(at(4.3f), 255, 255, 255)) << "nothing beyond its end";
  }
  s->color = Color(1.f, 1.f, 1.f, 0.5f);
  Frame();
  Frame();
  EXPECT_TRUE(Near(at(-2.f), 255, 128, 128, 4)) << "half see-through over white" << ShowRgba(at(-2.f));
  // Half off the screen on the left, and growing: every frame a new size.
  s->color = Color::white();
  for (int frame = 0; frame < 3; ++frame) {
    s->transform()->SetPosition({cam->ViewRect().x, 0.f, 0.f});
    s->size = {8.f + static_cast<float>(frame), 1.f};
    Frame();
    SCOPED_TRACE(frame);
    EXPECT_TRUE(Near(PixelAt(2, kH / 2), 0, 0, 255)) << ShowRgba(PixelAt(2, kH / 2));
  }
}

// A large picture drawn 1:1 is copied block by block (clear blocks skipped, solid ones copied,
// soft ones blended): every part still looks as drawn over what is behind it.
TEST_F(RenderSystemTest, ALargePictureDrawnOneToOneKeepsItsClearSolidAndSoftParts) {
  // Shown 288 pixels square (16 units at 18 pixels a unit, cut by the screen): a clear top
  // band, a solid red middle band with a soft blue square in it, a half see-through green
  // bottom band.
  WriteSvg("bands",
           "<rect y='100' width='300' height='100' fill='#ff0000'/>"
           "<rect x='130' y='130' width='40' height='40' fill='#0000ff' fill-opacity='0.5'/>"
           "<rect y='200' width='300' height='100' fill='#00ff00' fill-opacity='0.5'/>",
           300, 300);
  Camera* cam = MakeCamera();
  MakeSprite("bands", {0.f, 0.f}, {16.f, 16.f});
  auto at = [&](float x, float y) { return PixelAt(cam->WorldToScreenPoint(Vector2{x, y})); };
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    SCOPED_TRACE(frame);
    EXPECT_TRUE(Near(at(-4.f, 4.f), 255, 255, 255)) << "clear band" << ShowRgba(at(-4.f, 4.f));
    EXPECT_TRUE(Near(at(-4.f, 0.f), 255, 0, 0)) << "solid band" << ShowRgba(at(-4.f, 0.f));
    EXPECT_TRUE(Near(at(0.f, 0.f), 128, 0, 128, 4)) << "soft square over the red" << ShowRgba(at(0.f, 0.f));
    EXPECT_TRUE(Near(at(4.f, -4.f), 128, 255, 128, 4)) << "half see-through band" << ShowRgba(at(4.f, -4.f));
  }
}

TEST_F(RenderSystemTest, ColourTweensDriveTheTint) {
  MakeCamera();
  SpriteRenderer* s = MakeSprite("red", {0, 0}, {2, 2});
  Tween::Fade(s, 0.f, 1.f).SetEase(Ease::Linear);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(s->color.a, 0.5f, 0.05f);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FLOAT_EQ(s->color.a, 0.f);
  EXPECT_TRUE(Near(PixelAt(kW / 2, kH / 2), 255, 255, 255));
}

TEST_F(RenderSystemTest, TintAndAlphaBlendOverWhatIsBehind) {
  MakeCamera();
  SpriteRenderer* s = MakeSprite("red", {0, 0}, {2, 2});
  const Vector2 mid{kW / 2.f, kH / 2.f};
  struct Case {
    Color tint;
    int r, g, b;
  };
  const Case cases[] = {
      {Color(1, 1, 1, 1), 255, 0, 0},
      {Color(1, 1, 1, 0.5f), 255, 128, 128},
      {Color(1, 1, 1, 0.f), 255, 255, 255},
      {Color(0.5f, 1, 1, 1), 128, 0, 0},
  };
  for (const Case& c : cases) {
    s->color = c.tint;
    Frame();
    const Rgba p = PixelAt(mid);
    EXPECT_TRUE(Near(p, c.r, c.g, c.b, 4)) << ShowRgba(p) << " for alpha " << c.tint.a << " red " << c.tint.r;
  }
}

TEST_F(RenderSystemTest, OffScreenSpritesAreCulledAndScaleAndRotationCount) {
  Camera* cam = MakeCamera();
  MakeSprite("red", {0, 0});
  MakeSprite("red", {50, 0});   // far right
  MakeSprite("red", {0, -30});  // far below
  SpriteRenderer* big = MakeSprite("blue", {9.5f, 0}, {1, 1});  // just outside the right edge (8.9)...
  big->transform()->SetLocalScale({3.f, 3.f, 1.f});             // ...but scaled into view
  Frame();
  const auto& stats = World::Get().System<RenderSystem>().LastStats();
  EXPECT_EQ(stats.drawn, 2);
  EXPECT_EQ(stats.culled, 2);
  EXPECT_TRUE(Near(PixelAt(kW - 2, kH / 2), 0, 0, 255));
  // A 45-degree turn puts a corner where the side was.
  SpriteRenderer* turned = MakeSprite("green", {-4, 0}, {2, 2});
  turned->transform()->SetLocalEulerAngles({0, 0, 45});
  Frame();
  const float ppu = cam->PixelsPerUnit(Graphics::ScreenSize());
  const Vector2 c = cam->WorldToScreenPoint(Vector2{-4, 0});
  EXPECT_TRUE(Near(PixelAt(c + Vector2{1.3f * ppu, 0}), 0, 255, 0)) << "corner reaches out to 1.41 units";
  EXPECT_TRUE(Near(PixelAt(c + Vector2{0.9f * ppu, 0.9f * ppu}), 255, 255, 255)) << "the old corner is empty";
}

TEST_F(RenderSystemTest, NaturalSizeComesFromThePicture) {
  WriteSvg("wide", "<rect width='200' height='50' fill='#ff0000'/>", 200, 50);
  Camera* cam = MakeCamera();
  SpriteRenderer* s = MakeSprite("wide", {0, 0}, {0, 0});
  EXPECT_FLOAT_EQ(s->DrawnSize().x, 2.f);
  EXPECT_FLOAT_EQ(s->DrawnSize().y, 0.5f);
  s->pivot = {0.f, 0.f};  // bottom-left on the position
  Frame();
  const float ppu = cam->PixelsPerUnit(Graphics::ScreenSize());
  const Vector2 o = cam->WorldToScreenPoint(Vector2{0, 0});
  EXPECT_TRUE(Near(PixelAt(o + Vector2{1.9f * ppu, -0.4f * ppu}), 255, 0, 0));
  EXPECT_TRUE(Near(PixelAt(o + Vector2{-0.2f * ppu, -0.2f * ppu}), 255, 255, 255));
  EXPECT_TRUE(Near(PixelAt(o + Vector2{1.f * ppu, -0.7f * ppu}), 255, 255, 255));
}

TEST_F(RenderSystemTest, NoCameraMeansOnlyOverlaysAndNoGraphicsMeansNothing) {
  MakeSprite("red", {0, 0}, {20, 20});
  std::vector<int> order;
  auto a = RenderSystem::AddOverlay(5, [&] { order.push_back(5); });
  auto b = RenderSystem::AddOverlay(-1, [&] {
    order.push_back(-1);
    Draw::FilledRect({0, 0, 10, 10}, Color(0, 0, 0));
  });
  auto c = RenderSystem::AddOverlay(5, [&] { order.push_back(6); });  // same order: after the earlier one
  Frame();
  EXPECT_EQ(order, (std::vector<int>{-1, 5, 6}));
  EXPECT_TRUE(Near(PixelAt(kW / 2, kH / 2), 120, 190, 240)) << "no camera: the default sky, no world";
  EXPECT_TRUE(Near(PixelAt(2, 2), 0, 0, 0));
  RenderSystem::RemoveOverlay(b);
  RenderSystem::RemoveOverlay(9999);  // unknown: ignored
  order.clear();
  Frame();
  EXPECT_EQ(order, (std::vector<int>{5, 6}));
  RenderSystem::RemoveOverlay(a);
  RenderSystem::RemoveOverlay(c);
  EXPECT_EQ(RenderSystem::OverlayCount(), 0u);

  Graphics::Shutdown();
  order.clear();
  auto d = RenderSystem::AddOverlay(0, [&] { order.push_back(0); });
  Frame();  // must not touch a renderer that is not there
  EXPECT_TRUE(order.empty());
  RenderSystem::RemoveOverlay(d);
}

TEST_F(RenderSystemTest, OverlaysMayAddAndRemoveOverlaysWhileDrawing) {
  std::vector<int> calls;
  RenderSystem::OverlayToken self = 0, added = 0;
  self = RenderSystem::AddOverlay(0, [&] {
    calls.push_back(0);
    added = RenderSystem::AddOverlay(1, [&] { calls.push_back(1); });
    RenderSystem::RemoveOverlay(self);  // removes itself while running
  });
  Frame();
  EXPECT_EQ(calls, (std::vector<int>{0}));
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  RenderSystem::RemoveOverlay(added);
  EXPECT_EQ(RenderSystem::OverlayCount(), 0u);
}

TEST_F(RenderSystemTest, BackgroundLayersTileAroundTheView) {
  Camera* cam = MakeCamera();
  auto* follow = cam->gameObject()->AddComponent<CameraController>();
  // A sprite layer that repeats across and up: the whole view is green.
  CameraController::BackgroundLayer* sky = follow->Background(0);
  ASSERT_NE(sky, nullptr);
  sky->sprite = "green";
  follow->SetBackgroundTileSize(0, {3.f, 3.f});
  follow->SetBackgroundBottomLeft(0, {-1.5f, -1.5f});
  // An object layer that repeats only across: its renderer is drawn once per tile.
  GameObject* near = GameObject::Create("near");
  near->transform()->SetPosition({0.f, -3.f, 0.f});
  auto* strip = near->AddComponent<SpriteRenderer>();
  strip->sprite = "red";
  strip->size = {1.f, 1.f};
  strip->sortingOrder = 100;  // would cover everything if it were drawn as a world sprite
  CameraController::BackgroundLayer* layer = follow->Background(3);
  layer->target = near;
  follow->SetBackgroundTileSize(3, {4.f, 1.f});
  follow->SetBackgroundBottomLeft(3, {-0.5f, -0.5f});
  MakeSprite("blue", {0, 2});  // world sprites come after the backgrounds

  Frame();
  EXPECT_TRUE(Near(PixelAt(1, 1), 0, 255, 0));
  EXPECT_TRUE(Near(PixelAt(kW - 2, kH - 2), 0, 255, 0));
  for (float x : {-8.f, -4.f, 0.f, 4.f, 8.f}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{x, -3.f})), 255, 0, 0));
    if (x < 6.f) {
      EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{x + 2.f, -3.f})), 0, 255, 0)) << "gap between tiles";
    }
  }
  EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{0.f, -2.f})), 0, 255, 0)) << "no repeat upwards";
  EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{0.f, 2.f})), 0, 0, 255));

  // Far along, the tiles are still there; a parallax of 1 keeps the layer fixed on screen.
  cam->transform()->SetPosition({1001.f, 0.f, -10.f});
  layer->parallax = {1.f, 1.f};
  Frame();
  EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{1001.f, -3.f})), 255, 0, 0));
  EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{1005.f, -3.f})), 255, 0, 0));
  EXPECT_TRUE(Near(PixelAt(1, 1), 0, 255, 0));
  // Only the tiles in view: 7x5 sky tiles of 3 units and 5 strip tiles over an 18x10 view.
  EXPECT_LE(World::Get().System<RenderSystem>().LastStats().backgroundTiles, 48);

  // A hidden layer is not drawn, and its object is still not drawn as a world sprite.
  layer->enabled = false;
  Frame();
  EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{1001.f, -3.f})), 0, 255, 0));
}

TEST_F(RenderSystemTest, LineRendererDrawsInWorldOrLocalSpace) {
  Camera* cam = MakeCamera();
  GameObject* go = GameObject::Create("rope");
  go->transform()->SetPosition({0.f, 2.f, 0.f});
  auto* line = go->AddComponent<LineRenderer>();
  line->points = {{-3, 0}, {3, 0}};
  line->width = 0.5f;
  line->color = Color(1, 0, 0);
  struct Case {
    bool world;
    float y;
  };
  for (const Case c : {Case{true, 0.f}, Case{false, 2.f}}) {
    line->useWorldSpace = c.world;
    Frame();
    SCOPED_TRACE(c.world);
    EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{0.f, c.y})), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{0.f, c.y + 0.5f})), 255, 255, 255));
    EXPECT_TRUE(Near(PixelAt(cam->WorldToScreenPoint(Vector2{3.4f, c.y})), 255, 255, 255));
  }
}

}  // namespace

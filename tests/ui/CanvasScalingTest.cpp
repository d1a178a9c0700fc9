#include <gtest/gtest.h>

#include "tests/ui/UiTestSupport.h"

namespace {

using namespace uitest;

struct ScaleCase {
  Vector2 screen;
  float match;
  float scale;
  Vector2 canvasSize;
};

TEST(CanvasScaling, KeepsTheAspectAndFitsTheChosenSide) {
  const ScaleCase cases[] = {
      {{1920, 1080}, 1.f, 1.f, {1920, 1080}},
      {{1280, 720}, 1.f, 2.f / 3.f, {1920, 1080}},
      {{3840, 2160}, 1.f, 2.f, {1920, 1080}},
      {{2400, 1080}, 1.f, 1.f, {2400, 1080}},      // a wide phone: more room at the sides
      {{1024, 768}, 1.f, 768.f / 1080.f, {1440, 1080}},
      {{2400, 1080}, 0.f, 1.25f, {1920, 864}},     // matching the width instead
      {{2400, 1080}, 0.5f, std::sqrt(1.25f), {2400.f / std::sqrt(1.25f), 1080.f / std::sqrt(1.25f)}},
  };
  for (const ScaleCase& c : cases) {
    const float s = Canvas::ComputeScale(c.screen, {1920, 1080}, c.match);
    EXPECT_NEAR(s, c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    EXPECT_NEAR(c.screen.x / s, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(c.screen.y / s, c.canvasSize.y, 0.05f);
  }
  EXPECT_EQ(Canvas::ComputeScale({0, 0}, {1920, 1080}, 1.f), 1.f);  // a minimised window
}

class CanvasRects : public UiTest {};

TEST_F(CanvasRects, AnchoredRectsLandOnTheScreenAtEverySize) {
  Canvas* canvas = MakeCanvas();
  // A jump button in the lower-right corner, 40 units in from both edges.
  GameObject* jump = MakeRect("btn_Jump", canvas->transform(), {-40, 40}, {220, 220});
  RectTransform* jr = jump->GetComponent<RectTransform>();
  jr->anchorMin = jr->anchorMax = {1, 0};
  jr->pivot = {1, 0};
  // A caption centred at the top, and a panel filling the canvas inset by 10.
  GameObject* caption = MakeRect("txtLevel", canvas->transform(), {0, -30}, {400, 100});
  RectTransform* cr = caption->GetComponent<RectTransform>();
  cr->anchorMin = cr->anchorMax = {0.5f, 1};
  cr->pivot = {0.5f, 1};
  GameObject* panel = MakeRect("panel", canvas->transform(), {0, 0}, {0, 0});
  panel->GetComponent<RectTransform>()->Stretch(10);

  const Vector2 screens[] = {{1920, 1080}, {1280, 720}, {2400, 1080}, {1024, 768}, {800, 1280}};
  for (const Vector2& screen : screens) {
    Canvas::SetScreenSizeOverride(screen);
    const float s = canvas->ScaleFactor();
    const Rect j = jr->ScreenRect();
    EXPECT_NEAR(j.x, screen.x - 260 * s, 0.01f) << screen.x;
    EXPECT_NEAR(j.y, screen.y - 260 * s, 0.01f) << screen.x;
    EXPECT_NEAR(j.width, 220 * s, 0.01f);
    EXPECT_NEAR(j.height, 220 * s, 0.01f);
    const Rect c = cr->ScreenRect();
    EXPECT_NEAR(c.x + c.width / 2, screen.x / 2, 0.01f);
    EXPECT_NEAR(c.y, 30 * s, 0.01f);
    EXPECT_NEAR(c.width, 400 * s, 0.01f);
    const Rect p = panel->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(p.x, 10 * s, 0.01f);
    EXPECT_NEAR(p.y, 10 * s, 0.01f);
    EXPECT_NEAR(p.width, screen.x - 20 * s, 0.02f);
    EXPECT_NEAR(p.height, screen.y - 20 * s, 0.02f);
  }
}

TEST_F(CanvasRects, TransformScaleAndRotationTurnAboutThePivot) {
  Canvas* canvas = MakeCanvas();
  GameObject* bar = MakeRect("bar_Active", canvas->transform(), {-300, 0}, {600, 40});
  RectTransform* rt = bar->GetComponent<RectTransform>();
  rt->pivot = {0, 0.5f};
  // The lives bar shrinks towards its left end as its horizontal scale goes down.
  bar->transform()->SetLocalScale({0.668f, 1, 1});
  Rect r = rt->ScreenRect();
  EXPECT_NEAR(r.x, 960 - 300, 0.01f);
  EXPECT_NEAR(r.width, 600 * 0.668f, 0.01f);
  // A quarter turn about the pivot stands the bar up.
  bar->transform()->SetLocalScale({1, 1, 1});
  bar->transform()->SetLocalEulerAngles({0, 0, 90});
  r = rt->ScreenRect();
  EXPECT_NEAR(r.width, 40, 0.01f);
  EXPECT_NEAR(r.height, 600, 0.01f);
  EXPECT_NEAR(r.y + r.height, 540, 0.01f);  // rises from the pivot
  EXPECT_TRUE(rt->ContainsScreenPoint({660, 540 - 500}));
  EXPECT_FALSE(rt->ContainsScreenPoint({660 + 300, 540}));
  // A child laid out inside follows the turn.
  GameObject* tip = MakeRect("tip", bar->transform(), {0, 0}, {10, 10});
  RectTransform* tr = tip->GetComponent<RectTransform>();
  tr->anchorMin = tr->anchorMax = {1, 0.5f};
  EXPECT_NEAR(tr->ScreenCenter().x, 660, 0.01f);
  EXPECT_NEAR(tr->ScreenCenter().y, 540 - 600, 0.01f);
}

}  // namespace

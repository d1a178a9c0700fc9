// Page panels authored for 16:9 stay whole on a 4:3 screen.
#include "ui/FitInParent.h"

#include <gtest/gtest.h>

#include "tests/ui/UiTestSupport.h"

namespace fitinparenttest {

using namespace uitest;

TEST(FitInParentScale, ShrinksToTheTighterSideAndNeverGrows) {
  struct Case {
    Vector2 size, room;
    float expected;
  } cases[] = {
      {{1700, 960}, {1920, 1080}, 1.f},                  // 16:9: fits as authored
      {{1700, 960}, {1440, 1080}, (1440 - 32) / 1700.f},  // 4:3: the width decides
      {{900, 1200}, {1920, 1080}, (1080 - 32) / 1200.f},  // a tall card: the height decides
      {{400, 300}, {2520, 1080}, 1.f},                    // 21:9, small panel: never enlarged
      {{0, 300}, {1440, 1080}, 1.f},                      // no size: left alone
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(FitInParent::FitScale(c.size, c.room, 16.f), c.expected);
}

class FitInParentTest : public UiTest {};

TEST_F(FitInParentTest, APanelWiderThanA43ScreenIsScaledToFitAndBackWhenItWidens) {
  Canvas::SetScreenSizeOverride(Vector2{800.f, 600.f});  // 4:3: the canvas is 1440 x 1080 units
  Canvas* canvas = MakeCanvas();
  GameObject* page = MakeRect("Page", canvas->transform(), {0, 0}, {0, 0});
  RectTransform* pageRect = page->GetComponent<RectTransform>();
  pageRect->SetAnchors({0, 0}, {1, 1});
  GameObject* panel = MakeImage("Panel", page->transform(), {0, 0}, {1700, 960});
  panel->AddComponent<FitInParent>()->margin = 16.f;
  Step(3);
  EXPECT_NEAR(panel->transform()->localScale().x, (1440 - 32) / 1700.f, 1e-3f);
  const Rect onScreen = RectTransform::FrameOf(panel->transform()).ScreenRect();
  EXPECT_GE(onScreen.x, 0.f);
  EXPECT_LE(onScreen.x + onScreen.width, 800.f) << "both edges show";
  Canvas::SetScreenSizeOverride(Vector2{1920.f, 1080.f});
  Step(3);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.f);
}

}  // namespace fitinparenttest

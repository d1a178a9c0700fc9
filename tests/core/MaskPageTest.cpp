/*
 * Checks the iris mask that covers a scene change: where it closes to, how its size moves over
 * time, and which callbacks run when closes and opens overlap. A close shrinks to a window for 1
 * s, holds it for 0.5 s and shrinks to nothing in another 0.5 s, after which a cover takes over
 * from the iris. An open removes the cover at once and grows the iris for 1 s. Most tests use a
 * mask built by the test support with a simple camera, and the last one loads the mask from the
 * managers' content. Times are checked just before and just after each expected moment.
 */
#include "core/MaskPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ball/Ball.h"
#include "core/SceneGame.h"
#include "data/Map.h"
#include "engine/content/ContentLoader.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::SecondsUntil;
using coretest::Step;
using coretest::StepSeconds;
using TypeScene = SceneGame::TypeScene;

class MaskPageTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 5.f;  // 108 pixels per unit on a 1080-high screen
    scenes = GameObject::Create("Scenes")->AddComponent<SceneGame>();
    mask = coretest::BuildMask();
    scenes->maskPage = mask;
    Step();
  }

  // A level whose ball stands at `ballAt`.
  void MakeLevel(Vector3 ballAt) {
    GameObject* level = GameObject::Create("Level");
    GameObject* ball = GameObject::Create("Ball", level->transform());
    ball->transform()->SetPosition(ballAt);
    level->AddComponent<Map>()->SetBall(ball->AddComponent<Ball>());
    // The level flow hands the iris its ball when it sets the map up.
    mask->SetLevelTarget(ball->transform());
  }

  // Closes the mask at once (a close on a closed mask calls back in the same call).
  void CloseNow() {
    mask->StartClose(nullptr, true);
    // The closing animation is played out in simulated frames here. A failed ASSERT leaves only
    // this helper, not the test that called it.
    ASSERT_GT(SecondsUntil([this] { return mask->IsClosed(); }), 0.0);
  }

  SceneGame* scenes = nullptr;
  MaskPage* mask = nullptr;
};

TEST_F(MaskPageTest, StartsOpenWithInputBlocked) {
  EXPECT_FALSE(mask->IsClosed());
  EXPECT_TRUE(mask->imageRayCast->activeSelf());
  EXPECT_TRUE(mask->imageActive->gameObject()->activeSelf());
}

TEST_F(MaskPageTest, CloseWithDefaultTimeTakesTwoSecondsToItsCallback) {
  int calls = 0;
  mask->StartClose([&] { ++calls; }, true);
  EXPECT_TRUE(mask->imageRayCast->activeSelf()) << "input is blocked while closing";
  // At 1.95 s the close is still running; the next 0.15 s brings the total to 2.1 s, just past its
  // end at 2 s.
  StepSeconds(1.95);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(mask->IsClosed());
  StepSeconds(0.15);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(mask->IsClosed());
  EXPECT_FALSE(mask->imageActive->gameObject()->activeSelf()) << "the iris hides once the cover shows";
  EXPECT_NEAR(mask->IrisSize().x, 0.f, 0.5f);
}

TEST_F(MaskPageTest, CloseRunsOnRealTimeUnderThePausePage) {
  // The clock is stopped before the close begins, so a mask that used scaled time would still be
  // fully open after 2.1 s.
  Time::SetTimeScale(0.f);
  bool closed = false;
  mask->StartClose([&] { closed = true; }, true);
  StepSeconds(2.1);
  EXPECT_TRUE(closed);
}

TEST_F(MaskPageTest, LeavingHomeClosesOntoTheWorldOriginToA400Window) {
  // The switcher's scene field is set directly, without a load, because the mask picks its target
  // by the current scene.
  scenes->curScene = TypeScene::Home;
  mask->StartClose(nullptr, true);
  // The target is worked out inside StartClose, so it can be read before any frame has passed. The
  // drawn iris follows only after the Step below.
  const Vector2 origin = Camera::main()->WorldToScreenPoint(Vector2{0, 0}, coretest::kScreen);
  EXPECT_NEAR(mask->posTarget.x, origin.x, 0.01f);
  EXPECT_NEAR(mask->posTarget.y, origin.y, 0.01f);
  EXPECT_EQ(mask->sizeTarget, (Vector2{400.f, 400.f}));
  Step();
  EXPECT_NEAR(mask->IrisCenter().x, origin.x, 0.5f);
  EXPECT_NEAR(mask->IrisCenter().y, origin.y, 0.5f);

  StepSeconds(1.05);  // the first shrink is over: the window holds for 0.5 s
  EXPECT_NEAR(mask->IrisSize().x, 400.f, 0.5f);
  EXPECT_NEAR(mask->IrisSize().y, 400.f, 0.5f);
  // With the single frame before, 1.05 + 0.4 s ends a little short of 1.5 s, when the hold is over
  // and the last shrink starts.
  StepSeconds(0.4);
  EXPECT_NEAR(mask->IrisSize().x, 400.f, 0.5f) << "still holding";
  EXPECT_FALSE(mask->IsClosed());
}

TEST_F(MaskPageTest, LeavingALevelClosesOntoTheBallToAFifthOfTheScreenHeight) {
  scenes->curScene = TypeScene::InGame;
  MakeLevel({2.f, 1.f, 0.f});
  mask->StartClose(nullptr, true);
  // (2, 1) is 216 pixels right of and 108 pixels above the middle of the screen.
  EXPECT_NEAR(mask->posTarget.x, 960.f + 216.f, 0.01f);
  EXPECT_NEAR(mask->posTarget.y, 540.f - 108.f, 0.01f);
  EXPECT_NEAR(mask->sizeTarget.x, 1080.f / 5.f, 0.001f);
  EXPECT_NEAR(mask->sizeTarget.y, 1080.f / 5.f, 0.001f);
  // At 1.1 s the iris is inside its hold, which runs from 1 to 1.5 s, so its size and centre stand
  // still while they are compared.
  StepSeconds(1.1);
  EXPECT_NEAR(mask->IrisSize().x, 216.f, 0.5f);
  EXPECT_NEAR(mask->IrisCenter().x, 1176.f, 0.5f);
  EXPECT_NEAR(mask->IrisCenter().y, 432.f, 0.5f);
}

TEST_F(MaskPageTest, ALevelWithoutItsMapFallsBackToTheOrigin) {
  scenes->curScene = TypeScene::InGame;
  // No level was made, so the mask has no ball to aim at. The camera looks at the world origin,
  // which therefore lands on the middle of the 1920 by 1080 screen.
  mask->StartClose(nullptr, true);
  EXPECT_NEAR(mask->posTarget.x, 960.f, 0.01f);
  EXPECT_NEAR(mask->posTarget.y, 540.f, 0.01f);
}

TEST_F(MaskPageTest, WithoutACameraTheMiddleOfTheScreenIsTheTarget) {
  Destroy(Camera::main()->gameObject());
  // Destruction takes effect at the end of a frame, so a step is needed before the camera is
  // really gone.
  Step();
  scenes->curScene = TypeScene::InGame;
  // The ball is at the same place as in the ball test, yet without a camera its world position
  // can't be turned into pixels and the mask uses the screen's middle.
  MakeLevel({2.f, 1.f, 0.f});
  mask->StartClose(nullptr, true);
  EXPECT_NEAR(mask->posTarget.x, 960.f, 0.01f);
  EXPECT_NEAR(mask->posTarget.y, 540.f, 0.01f);
}

TEST_F(MaskPageTest, WithoutTargetTheIrisShrinksToNothing) {
  // The second argument chooses between a window around a target and a plain shrink. With false,
  // the first second already takes the size down to zero.
  mask->StartClose(nullptr, false);
  EXPECT_EQ(mask->sizeTarget, Vector2::zero());
  StepSeconds(1.05);
  EXPECT_NEAR(mask->IrisSize().x, 0.f, 0.5f);
}

TEST_F(MaskPageTest, OpenTakesOneSecondAndGrowsTo3000) {
  CloseNow();
  int calls = 0;
  mask->StartOpen([&] { ++calls; }, true);
  EXPECT_FALSE(mask->IsClosed()) << "the cover goes at once";
  EXPECT_FALSE(mask->imageRayCast->activeSelf()) << "input is allowed again";
  EXPECT_TRUE(mask->imageActive->gameObject()->activeSelf());
  StepSeconds(0.5);
  // Half of the 1 s growth to 3000 gives 1500. At 60 frames a second one frame adds 50, so the
  // tolerance of 60 allows for about one frame of drift.
  EXPECT_NEAR(mask->IrisSize().x, 1500.f, 60.f) << "linear growth from 0";
  StepSeconds(0.45);
  EXPECT_EQ(calls, 0);
  // The total is now 0.5 + 0.45 + 0.1 = 1.05 s, just past the end of the opening.
  StepSeconds(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(mask->IrisSize().x, 3000.f, 0.5f);
  EXPECT_FALSE(mask->imageActive->gameObject()->activeSelf());
}

TEST_F(MaskPageTest, TimeChangeScalesEveryMovement) {
  // Only the movements are stretched: the shrinks of 1 and 0.5 s become 2 and 1 s, while the hold
  // between them stays at 0.5 s.
  mask->timeChange = 2.f;
  bool closed = false;
  mask->StartClose([&] { closed = true; }, true);
  // 2 + 0.5 + 1 seconds.
  const double took = SecondsUntil([&] { return closed; });
  EXPECT_NEAR(took, 3.5, 0.1);
}

TEST_F(MaskPageTest, CloseOnAClosedMaskCallsBackAtOnce) {
  CloseNow();
  int calls = 0;
  mask->StartClose([&] { ++calls; }, true);
  // No frame is stepped before this check, so the callback must have run inside StartClose. A
  // caller has to be ready for that before it makes the call.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(mask->IsClosed());
  EXPECT_FALSE(mask->imageActive->gameObject()->activeSelf());
}

TEST_F(MaskPageTest, OpenOnAnOpenMaskDoesNothing) {
  int calls = 0;
  mask->StartOpen([&] { ++calls; }, true);
  StepSeconds(2.0);
  // The callback of a refused open is dropped, not run late, so code that waits for it on an open
  // mask would wait forever.
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(mask->IsClosed());
}

TEST_F(MaskPageTest, OnlyTheLatestOfTwoClosesCallsBack) {
  std::vector<std::string> calls;
  mask->StartClose([&] { calls.push_back("first"); }, true);
  StepSeconds(0.5);
  // The second close replaces the first and its callback. Three seconds are enough for a whole new
  // close, so a leftover first callback would have shown up as well.
  mask->StartClose([&] { calls.push_back("second"); }, true);
  StepSeconds(3.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(MaskPageTest, AStoppedOpenNeverCallsBack) {
  CloseNow();
  std::vector<std::string> calls;
  mask->StartOpen([&] { calls.push_back("open"); }, true);
  StepSeconds(0.3);
  // The mask counts as open from the moment StartOpen runs, so this close is a real animation and
  // not the immediate callback of a closed mask.
  mask->StartClose([&] { calls.push_back("close"); }, true);
  StepSeconds(3.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
}

TEST_F(MaskPageTest, AnOpenAskedForWhileClosingDoesNotLoseTheClosesCallback) {
  bool closed = false;
  mask->StartClose([&] { closed = true; }, true);
  StepSeconds(0.3);
  mask->StartOpen(nullptr, true);  // not closed yet: ignored
  // In all 2.3 s pass, enough for the first close to finish on its own schedule if the ignored
  // open left it alone.
  StepSeconds(2.0);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(mask->IsClosed());
}

TEST_F(MaskPageTest, DestroyedMaskDropsItsPendingCallback) {
  bool called = false;
  mask->StartClose([&] { called = true; }, true);
  Destroy(mask->gameObject());
  // The wait is longer than the full 2 s close, so a callback that outlived the mask would have
  // run by now.
  StepSeconds(2.5);
  EXPECT_FALSE(called);
}


// The shipped mask (from the managers' content): while the iris opens, only its see-through
// window's surroundings are drawn over the level; the presses go through to the level's
// controls at once, so a key held into a level rolls the ball from the start, not only once
// the growing iris has passed the control.
TEST(MaskPageContentTest, TheOpeningIrisLetsPressesThroughToTheControlsAtTheEdges) {
  // This test has no fixture, so it resets the world and sets the screen size itself, and undoes
  // both at its end.
  World::Reset();
  Canvas::SetScreenSizeOverride(coretest::kScreen);
  Json managers;
  std::string error;
  ASSERT_TRUE(ContentLoader::ReadJsonFile(ContentLoader::PathOf("scenes/managers.json"), managers, error)) << error;
  const Json* maskCanvas = nullptr;
  if (managers.contains("children"))
    for (const auto& child : managers["children"])
      if (child.value("name", std::string()) == "MaskCanvas") maskCanvas = &child;
  ASSERT_NE(maskCanvas, nullptr) << "managers.json has the iris mask";
  // Only the mask, under a root like the managers' (its references are paths from there).
  Json root = Json::object();
  root["name"] = managers.value("name", std::string("Managers"));
  // The mask's content is copied into the new root here. Until then maskCanvas points into
  // managers, which must stay alive and unchanged.
  root["children"] = Json::array({*maskCanvas});
  const LoadResult loaded = ContentLoader::LoadJson(root, "scenes/managers.json");
  ASSERT_NE(loaded.root, nullptr);
  MaskPage* mask = loaded.root->GetComponentInChildren<MaskPage>();
  ASSERT_NE(mask, nullptr);
  coretest::Step();
  UISystem& ui = World::Get().System<UISystem>();
  // Where the HUD's roll buttons sit (bottom left) and the jump button (bottom right).
  const Vector2 controls[] = {{150.f, 950.f}, {400.f, 950.f}, {1750.f, 900.f}};

  mask->StartClose(nullptr, true);
  ASSERT_GT(coretest::SecondsUntil([mask] { return mask->IsClosed(); }), 0.0);
  // This shows that a raycast at these points does hit the mask when it is closed; without it, the
  // empty results during the opening would prove little.
  for (Vector2 at : controls) EXPECT_NE(ui.Raycast(at), nullptr) << "closed: the cover takes every press";

  mask->StartOpen(nullptr, true);
  coretest::StepSeconds(0.1);
  // After 0.1 s of growth towards 3000 the iris is about 300 wide, so the three controls still lie
  // well outside its window.
  ASSERT_LT(mask->IrisSize().x, 600.f) << "the iris has only begun to open";
  for (Vector2 at : controls) EXPECT_EQ(ui.Raycast(at), nullptr) << "opening: the press at " << at.x << "," << at.y << " goes through";

  Canvas::SetScreenSizeOverride(std::nullopt);
  World::Reset();
}

}  // namespace

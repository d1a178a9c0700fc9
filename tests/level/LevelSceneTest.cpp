// A level played through the level scene as the game builds it, from the start button to
// the result.
#include <gtest/gtest.h>

#include "ball/ButtonKey.h"
#include "engine/ui/Text.h"
#include "level/GateCS.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using leveltest::SecondsUntil;
using leveltest::Step;
using leveltest::StepSeconds;
using TypeScene = SceneGame::TypeScene;

// Plays whole levels in a scene built from the ingame.json fixture, driving the HUD buttons or
// dropping the ball, and follows the flow to its result and the request for the home scene. SetUp
// registers scene 2 after LevelFixture::SetUp, which resets the world and gives that index a
// builder that only records it. Play must run before a test touches hud, ball or levelScene,
// because it fills them from the loaded scene.
class LevelSceneTest : public leveltest::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    World::Get().Scenes().RegisterScene(2, "InGame", [](const Scene&) {
      const LoadResult loaded = ContentLoader::LoadFile(leveltest::Fixtures() / "ingame.json");
      EXPECT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "no root" : loaded.errors.front());
    });
    Step();
  }
  // Presses play on the home page and waits for the level.
  void Play() {
    flow->StartGame(false);
    // SecondsUntil gives -1 when the limit passes, so any positive value means the map appeared
    // within the second.
    ASSERT_GT(SecondsUntil([&] { return flow->CurMap.Get() != nullptr; }, 1.0), 0.0);
    levelScene = InGameManager::Instance();
    hud = levelScene->UIInGame();
    ball = flow->Ball();
    ASSERT_NE(ball, nullptr);
  }
};

TEST_F(LevelSceneTest, HoldingRightFromTheStartWinsTheFirstLevel) {
  SetHearts(3, 0);
  Play();
  EXPECT_EQ(Amount(ItemID::Heart), 2);
  EXPECT_EQ(hud->txtLevel->text, "Level 1");
  EXPECT_EQ(flow->CurMap->transform()->parent(), levelScene->transform());
  StepSeconds(1.2);

  hud->btn_Right->PressDown();
  ASSERT_GT(SecondsUntil([&] { return flow->Gate()->IsOpen(); }, 8.0), 0.0) << "the ball reaches the gate";
  EXPECT_NEAR(flow->CheckPoint.x, 8.f, 1e-3f) << "and passed both checkpoints on the way";
  ASSERT_GT(SecondsUntil([&] { return ball->status == Ball::BallStatus::Win; }, 3.0), 0.0);
  hud->btn_Right->PressUp();
  // Bounds the delay on both sides: the run may finish no sooner than about 2.9 and no later than
  // 3.5 seconds after the win was seen.
  ASSERT_GT(SecondsUntil([&] { return RunReport::IsFinished(); }, 3.5), 2.9);
  EXPECT_EQ(RunReport::Fields()["result"], "win");
  EXPECT_EQ(RunReport::Fields()["level"], 0);
  EXPECT_EQ(flow->HomeType, TypeHome::Win);
  EXPECT_TRUE(LoadRequested(TypeScene::Home));
}

TEST_F(LevelSceneTest, ThreeFallsLoseTheLevelAndLeaveForHome) {
  SetHearts(1, 0);
  Play();
  StepSeconds(1.2);
  for (int fall = 0; fall < 3; ++fall) {
    SCOPED_TRACE(fall);
    PutBall({0.f, -12.f});
    const int lives = flow->CurHeart;
    ASSERT_GT(SecondsUntil([&] { return flow->CurHeart < lives; }, 2.5), 1.9);
    StepSeconds(0.5);
  }
  EXPECT_EQ(flow->CurHeart, 0);
  EXPECT_EQ(flow->HomeType, TypeHome::Lose);
  EXPECT_EQ(RunReport::Fields()["result"], "lose");
  // Half a second has already passed since the last life went, so the load is asked for roughly
  // 1.5 to 2.5 seconds after it.
  ASSERT_GT(SecondsUntil([&] { return LoadRequested(TypeScene::Home); }, 2.0), 1.0);
}

}  // namespace

// Falling out of the level: held, a life two seconds later, back to the checkpoint.
#include "ball/BoundCS.h"

#include <gtest/gtest.h>

#include <string>

#include "ball/ICarrier.h"
#include "tests/ball/BallScene.h"
#include "tests/core/FakeServices.h"

namespace {

using balltest::AttackRecorder;
using balltest::BallScene;
using Status = Ball::BallStatus;

// Drops a ball into the zone under a level and follows what happens: it is blocked, and two
// seconds later it pays a life and the level flow is asked to bring it back. The fixture loads the
// pit scene and plays the level itself, with the recorder's handler keeping the lives and a fake
// level flow doing the revival. Both write to one string, H for an event and R for the return, so
// a test can check their order. The carrier type exists for the one case where a parent keeps the
// ball from being caught.
class TestCarrier : public Component, public ICarrier {};

class BoundCSTest : public BallScene {
 protected:
  // The handlers are attached before any frame runs, so nothing the ball does goes unrecorded.
  void SetUp() override {
    BallScene::SetUp();
    LoadResult loaded = ContentLoader::LoadFile(std::string(RQ_SOURCE_DIR) + "/tests/ball/fixtures/pit.json");
    ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
    ball = loaded.root->transform()->Find("Ball")->gameObject()->GetComponent<Ball>();
    ASSERT_NE(ball, nullptr);
    ball->onCue = [this](Ball::Cue c, Vector2 p) {
      cues.cues.push_back(c);
      cues.points.push_back(p);
    };
    recorder.onEvent = [this](const EventStruct::EventInGame& e) {
      order += 'H';
      if (e.status != StatusInGame::GetAttack) return;
      lives -= e.Amount;
      if (lives > 0) ball->GetProtect();
      else ball->SetUpBallLose();
    };
    // The level flow's return to the checkpoint.
    World::Get().Services().Provide<ILevelFlow>(&flow);
    // The return is logged even with no lives left, but the ball is then not revived. Otherwise it
    // appears 2 m above the checkpoint: (-5, 0.5) gives (-5, 2.5).
    flow.comeBackCheckPoint = [this] {
      order += 'R';
      if (lives > 0) ball->Relife({checkPoint.x, checkPoint.y + 2.f, 0.f});
    };
  }

  // Runs until the ball has fallen into the zone.
  void Fall() { ASSERT_TRUE(RunUntil([&] { return ball->status == Status::Block; }, 3.0)) << "never fell in"; }

  Ball* ball = nullptr;
  AttackRecorder recorder;
  int lives = 3;
  Vector2 checkPoint{-5.f, 0.5f};
  std::string order;
  fakes::LevelFlow flow;
};

TEST_F(BoundCSTest, AFallenBallIsHeldAndPaysALifeTwoSecondsLater) {
  Fall();
  EXPECT_EQ(ball->anim, Ball::Anim::Hit_Play);
  EXPECT_EQ(cues.Count(Ball::Cue::SoundFall), 1);
  EXPECT_EQ(cues.Count(Ball::Cue::SoundHit), 0);
  // Both commands must be refused while the ball is blocked; the jump sound cue would betray one
  // that got through.
  ball->BallMove()->MoveLeft();
  ball->BallMove()->Jump();
  Run(1.9);
  EXPECT_EQ(ball->status, Status::Block) << "cannot be steered or jump out";
  EXPECT_EQ(cues.Count(Ball::Cue::SoundJump), 0);
  EXPECT_EQ(order, "");
  // The waits add up to 2.05 s, just past the two seconds, so hit and return have both happened.
  Run(0.15);
  EXPECT_EQ(order, "HR") << "the hit first, then the return";
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].Amount, BoundCS::kFallDamage);
  EXPECT_EQ(cues.Count(Ball::Cue::SoundHit), 0) << "the delayed hit is silent";
  EXPECT_EQ(lives, 2);
}

TEST_F(BoundCSTest, TheRevivedBallIsInPlayAtOnceAndAtRest) {
  Fall();
  Run(1.95);
  const float fallingBefore = ball->BallMove()->CurVelocity().y;
  // Makes sure the ball really is falling fast, or the later check that it revives without that
  // speed would prove nothing.
  ASSERT_LT(fallingBefore, -5.f);
  ASSERT_TRUE(RunUntil([&] { return order == "HR"; }, 0.2));
  // The hit protects the ball and starts the blinking, then the revival in the same sequence sets
  // it Active while the blinking carries on.
  EXPECT_EQ(ball->status, Status::Active) << "not protected, though it still blinks";
  EXPECT_NEAR(ball->transform()->position().x, checkPoint.x, 0.2f);
  EXPECT_NEAR(ball->transform()->position().y, checkPoint.y + 2.f, 0.3f);
  EXPECT_GT(ball->BallMove()->CurVelocity().y, -1.f) << "it does not slam down with the fall's speed";
  Run(0.2);
  EXPECT_LT(ball->Alpha(), 1.f) << "the hit's blinking goes on";
  EXPECT_EQ(ball->status, Status::Active);
}

TEST_F(BoundCSTest, TheWaitRunsOnRealTimeUnderThePausePage) {
  Fall();
  Time::SetTimeScale(0.f);
  Run(2.1);
  EXPECT_EQ(order, "HR");
}

TEST_F(BoundCSTest, AProtectedBallStillPaysForItsFall) {
  // Ten seconds outlast the fall and the wait. The zone still turns the status to Block, in which
  // a hit is accepted, so the life is paid.
  ball->GetProtect(10.f);
  Fall();
  Run(2.1);
  EXPECT_EQ(lives, 2);
}

TEST_F(BoundCSTest, AFallWithTheLastLifeLosesTheLevel) {
  lives = 1;
  Fall();
  Run(2.1);
  EXPECT_EQ(order, "HR");
  EXPECT_EQ(ball->status, Status::Die) << "not revived";
  Run(1.0);
  EXPECT_EQ(ball->status, Status::Die);
}

TEST_F(BoundCSTest, ABallBroughtBackIntoTheZoneIsCaughtAgain) {
  // The ball returns at (3, -12), still in the zone, and must be caught without entering from
  // outside. Two rounds take the lives from 3 to 1.
  checkPoint = {3.f, -14.f};  // a revival point inside the zone
  Fall();
  Run(2.1);
  EXPECT_EQ(order, "HR");
  ASSERT_TRUE(RunUntil([&] { return ball->status == Status::Block; }, 0.2)) << "caught while staying in the zone";
  Run(2.1);
  EXPECT_EQ(lives, 1);
}

TEST_F(BoundCSTest, ACarriedBallIsNotCaught) {
  GameObject* raft = GameObject::Create("Raft");
  raft->AddComponent<TestCarrier>();
  ball->transform()->SetParent(raft->transform(), true);
  Run(2.0);
  ASSERT_LT(ball->transform()->position().y, -7.f) << "well inside the zone";
  EXPECT_EQ(ball->status, Status::Active);
  // Longer than the two-second wait, so a hit that had been scheduled unnoticed would show up in
  // the order.
  Run(2.5);
  EXPECT_EQ(order, "");
}

TEST_F(BoundCSTest, ALostBallIsLeftAlone) {
  // Starting would set the ball back to Active, so it has to happen before the ball is lost.
  Run(balltest::kFrame);  // the ball has started
  ball->SetUpBallLose();
  Run(3.0);
  EXPECT_EQ(ball->status, Status::Die);
  Run(2.5);
  EXPECT_EQ(order, "");
}

}  // namespace

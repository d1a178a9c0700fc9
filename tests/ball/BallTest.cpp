// The ball's status: hits, protection, revival, winning and losing.
#include "ball/Ball.h"

#include <gtest/gtest.h>

#include "tests/ball/BallScene.h"

namespace {

using balltest::AttackRecorder;
using balltest::BallScene;
using balltest::kRadius;
using Status = Ball::BallStatus;

// Follows the ball's status through hits, protection, revival, winning and losing. The ball only
// announces a hit on the event bus; a listener keeps the lives and answers by protecting the ball
// or ending the level, all before GetAttack returns. Several tests overlap two timed states and
// then run past the older one's end, to show that a stale timer cannot change a newer status. The
// ball needs one frame to start before a test sets its status, as starting makes it Active.
class BallTest : public BallScene {};

// Lives as the level flow keeps them: a hit with lives left protects the ball, the last
// one loses the level.
class LivesStandIn {
 public:
  // With 3 lives a hit of 1 leaves 2 and protects the ball; with 1 life it leaves 0 and loses the
  // level. The handler captures this, so the object must stay where it was built; the recorder
  // member, which cannot be copied, ensures that.
  explicit LivesStandIn(int startLives) : lives(startLives) {
    recorder.onEvent = [this](const EventStruct::EventInGame& e) {
      if (e.status != StatusInGame::GetAttack) return;
      lives -= e.Amount;
      if (Ball* b = Ball::Instance()) {
        if (lives > 0) b->GetProtect();
        else b->SetUpBallLose();
      }
    };
  }
  int lives;
  AttackRecorder recorder;
};

TEST_F(BallTest, StartsActiveAndIsTheLevelsBall) {
  Ball* ball = MakeBall({0.f, 3.f});
  // Set before the first frame, so the ball's start has to overwrite it with Active.
  ball->status = Status::Die;  // whatever the content said
  Run(1.0 / 60);
  EXPECT_EQ(ball->status, Status::Active);
  EXPECT_EQ(Ball::Instance(), ball);
  Destroy(ball->gameObject());
  Run(1.0 / 60);
  EXPECT_EQ(Ball::Instance(), nullptr);
}

// One starting status, whether the hit asks for its sound, and whether the ball is expected to
// announce it.
struct AttackCase {
  Status status;
  bool sound;
  bool taken;
};

class BallAttackTest : public BallScene, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(BallAttackTest, AHitIsOnlyAnnouncedWhileActiveOrFallen) {
  const AttackCase c = GetParam();
  Ball* ball = MakeBall({0.f, 3.f});
  // The ball has to start first, or its start would overwrite the status under test with Active.
  Run(1.0 / 60);
  ball->status = c.status;
  // A known animation that a taken hit replaces with Hit_Play and a dropped one leaves alone.
  ball->SetAnim(Ball::Anim::Run_Play);
  // This recorder only stores events and has no handler, so nobody protects the ball and its
  // status can be compared afterwards.
  AttackRecorder recorder;

  ball->GetAttack(2, c.sound);

  if (c.taken) {
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].status, StatusInGame::GetAttack);
    EXPECT_EQ(recorder.events[0].Amount, 2);
    EXPECT_EQ(ball->anim, Ball::Anim::Hit_Play);
  } else {
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(ball->anim, Ball::Anim::Run_Play);
  }
  EXPECT_EQ(cues.Count(Ball::Cue::SoundHit), c.taken && c.sound ? 1 : 0);
  EXPECT_EQ(ball->status, c.status) << "the ball does not change its own status on a hit";
}

INSTANTIATE_TEST_SUITE_P(Statuses, BallAttackTest,
                         ::testing::Values(AttackCase{Status::Active, true, true},
                                           AttackCase{Status::Active, false, true},
                                           AttackCase{Status::Block, true, true},
                                           AttackCase{Status::Block, false, true},
                                           AttackCase{Status::Protect, true, false},
                                           AttackCase{Status::Win, true, false},
                                           AttackCase{Status::Die, true, false}));

TEST_F(BallTest, AHitWithLivesLeftProtectsAndBlinksForTwoSeconds) {
  Ball* ball = BallOnGround();
  LivesStandIn flow(3);
  ball->GetAttack(1, true);
  EXPECT_EQ(flow.lives, 2);
  EXPECT_EQ(ball->status, Status::Protect);

  float lowest = 1.f;
  // The condition never holds; it is used to sample the alpha after each of the 114 frames in 1.9
  // s, just short of the protection's end.
  RunUntil(
      [&] {
        lowest = std::min(lowest, ball->Alpha());
        return false;
      },
      1.9);
  EXPECT_EQ(ball->status, Status::Protect);
  EXPECT_NEAR(lowest, Ball::kBlinkAlpha, 0.02f);
  ball->GetAttack(1, true);
  EXPECT_EQ(flow.lives, 2) << "protected: the hit is dropped";

  // Brings the total to 2.1 s, past the two seconds, so status and alpha must both be restored.
  Run(0.2);
  EXPECT_EQ(ball->status, Status::Active);
  EXPECT_FLOAT_EQ(ball->Alpha(), 1.f);
  ball->GetAttack(1, true);
  EXPECT_EQ(flow.lives, 1);
}

TEST_F(BallTest, TwoHitsInOneStepCostOneLife) {
  Ball* ball = BallOnGround();
  LivesStandIn flow(3);
  ball->GetAttack(1, true);
  // Dropped because the first call already led the listener to protect the ball before it
  // returned.
  ball->GetAttack(1, true);
  EXPECT_EQ(flow.lives, 2);
  EXPECT_EQ(flow.recorder.events.size(), 1u);
}

TEST_F(BallTest, TheLastLifeLosesTheLevelAndTheBallStaysLost) {
  Ball* ball = BallOnGround();
  LivesStandIn flow(1);
  ball->GetAttack(1, true);
  EXPECT_EQ(ball->status, Status::Die);
  EXPECT_EQ(ball->anim, Ball::Anim::Lose_Play);
  EXPECT_EQ(cues.Count(Ball::Cue::SoundDie), 1);
  // Long enough for a two-second protection to run out, had one been started by mistake.
  Run(3.0);
  EXPECT_EQ(ball->status, Status::Die);
  ball->GetAttack(1, true);
  EXPECT_EQ(flow.recorder.events.size(), 1u);
}

TEST_F(BallTest, LosingLeavesTheBodyToThePhysics) {
  Ground();
  Ball* ball = MakeBall({0.f, 4.f});
  Run(1.0 / 60);
  ball->SetUpBallLose();
  Run(1.0);
  EXPECT_NEAR(PosOf(ball).y, kRadius, 0.05f) << "it still falls";
}

TEST_F(BallTest, BlinkEndingDoesNotUndoALaterStatus) {
  Ball* ball = BallOnGround();
  ball->GetProtect();
  Run(0.5);
  ball->SetUpBallWin();
  // The blinking was due to end at 2 s and this runs to 2.5 s, so its end meets a ball that has
  // already won.
  Run(2.0);
  EXPECT_EQ(ball->status, Status::Win);
}

TEST_F(BallTest, TimedProtectionRunsOnRealTimeWithoutBlinking) {
  Ball* ball = BallOnGround();
  ball->GetProtect(1.f);
  // Game time stands still from here while frames still pass in real time, so the one-second
  // protection must hold at 0.9 s and be over at 1.1 s.
  Time::SetTimeScale(0.f);  // the pause page
  Run(0.9);
  EXPECT_EQ(ball->status, Status::Protect);
  EXPECT_FLOAT_EQ(ball->Alpha(), 1.f);
  Run(0.2);
  EXPECT_EQ(ball->status, Status::Active);
}

TEST_F(BallTest, ANewerTimedProtectionIsNotCutShortByTheOlderOne) {
  Ball* ball = BallOnGround();
  ball->GetProtect(1.f);
  Run(0.5);
  ball->GetProtect(3.f);
  // Reaches 1.5 s: the first timer was due at 1 s, the second at 3.5 s. The last run ends at 4.1
  // s, when the newer one must be over.
  Run(1.0);
  EXPECT_EQ(ball->status, Status::Protect);
  Run(2.6);
  EXPECT_EQ(ball->status, Status::Active);
}

TEST_F(BallTest, RelifeBringsTheBallBackUprightAndAtRest) {
  Ground();
  Ball* ball = MakeBall({3.f, 6.f});
  Run(0.3);  // falling
  ball->transform()->SetEulerAngles({0.f, 0.f, 70.f});
  ball->status = Status::Block;
  const Vector2 falling = ball->BallMove()->CurVelocity();
  ASSERT_LT(falling.y, -1.f);

  // The z of 5 is dropped: the ball comes back at z = 0.
  ball->Relife({-2.f, 8.f, 5.f});
  EXPECT_EQ(ball->status, Status::Active);
  EXPECT_EQ(ball->anim, Ball::Anim::Idle_Play);
  EXPECT_EQ(ball->transform()->position(), Vector3(-2.f, 8.f, 0.f));
  EXPECT_NEAR(ball->transform()->eulerAngles().z, 0.f, 1e-4f);
  EXPECT_EQ(ball->BallMove()->CurVelocity(), Vector2::zero()) << "the fall's speed is gone";
  EXPECT_EQ(ball->Body()->angularVelocity(), 0.f);

  // Three frames let the physics write its pose back; a body left at its old place would pull the
  // ball towards x = 3.
  Run(1.0 / 60 * 3);
  EXPECT_NEAR(PosOf(ball).x, -2.f, 0.1f) << "revived where it was put, not where it fell";
  EXPECT_LT(PosOf(ball).y, 8.f);
}

TEST_F(BallTest, RelifeCancelsAPendingTimedProtection) {
  Ball* ball = BallOnGround();
  ball->GetProtect(1.f);
  ball->Relife({0.f, kRadius, 0.f});
  ball->GetProtect();  // a hit right after the revival: two seconds of blinking
  // The cancelled timer would have fired at 1 s and the blinking lasts until 2 s, so 1.5 s tells
  // the two apart.
  Run(1.5);
  EXPECT_EQ(ball->status, Status::Protect) << "the old timer must not end the new protection";
}

TEST_F(BallTest, WinningHoldsTheBallStill) {
  Ground();
  Ball* ball = MakeBall({0.f, 3.f});
  Run(0.3);
  ball->GetProtect(5.f);
  ball->SetUpBallWin();
  EXPECT_EQ(ball->status, Status::Win);
  EXPECT_EQ(ball->anim, Ball::Anim::Win);
  EXPECT_EQ(cues.Count(Ball::Cue::SoundWin), 1);
  EXPECT_EQ(ball->Body()->gravityScale(), 0.f);
  EXPECT_TRUE(ball->Body()->freezeRotation());
  const Vector2 at = PosOf(ball);
  ball->BallMove()->MoveRight();
  ball->BallMove()->Jump();
  // Steering and a jump were asked for just before, and the five-second protection would end
  // within these 6 s; none of them may move the ball or change its status.
  Run(6.0);
  EXPECT_LT((PosOf(ball) - at).Magnitude(), 1e-3f);
  EXPECT_EQ(ball->status, Status::Win) << "the cancelled protection timer never fires";
}

}  // namespace

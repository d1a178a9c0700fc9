// How the ball answers its controls: rolling, jumping, resting, pushing a block back.
#include "ball/BallMove.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "ball/ButtonKey.h"
#include "ball/ICollisionBall.h"
#include "ball/ICarrier.h"
#include "ball/Ijump.h"
#include "tests/core/FakeServices.h"
#include "ball/MoveBackConner.h"
#include "tests/ball/BallScene.h"

namespace {

using balltest::BallScene;
using balltest::kRadius;
using Status = Ball::BallStatus;

// Ground that launches the ball itself; the jump control must leave it alone.
class TestMushroom : public Component, public Ijump {};

// Ground that reacts to a ball taking off from it (spikes, an enemy's back).
class TestSpikes : public Component, public ICollisionBall {
 public:
  // Counts every call without filtering, so a test can tell a touch at take-off from an extra one
  // at landing by the total.
  int calls = 0;
  Ball* lastBall = nullptr;
  void CollisionBall(Ball* ball) override {
    ++calls;
    lastBall = ball;
  }
};

// A carrier the ball can ride (a car, a raft).
class TestCarrier : public Component, public ICarrier {};

// The tests steer through the bound controls or call BallMove directly, advance the scene with Run
// or RunUntil, then compare velocity, position and the recorded cues.
class BallMoveTest : public BallScene {
 protected:
  // The three HUD controls, bound to the ball as the level's HUD binds them.
  struct Controls {
    ButtonKey* left;
    ButtonKey* right;
    ButtonKey* jump;
  };
  // The callbacks are given in the order press, release, hold. Left and right repeat their move
  // call while held; jump passes no hold callback, so a single Jump call must last until StopJump.
  // The lambdas keep a plain BallMove pointer, so the ball has to outlive any use of the controls.
  // Left is created before right, and the test that holds both directions depends on that order.
  Controls MakeControls(Ball* ball) {
    BallMove* move = ball->BallMove();
    Controls c{};
    c.left = GameObject::Create("btn_Left")->AddComponent<ButtonKey>();
    c.left->SetAction([move] { move->MoveLeft(); }, [move] { move->Stop(); }, [move] { move->MoveLeft(); });
    c.right = GameObject::Create("btn_Right")->AddComponent<ButtonKey>();
    c.right->SetAction([move] { move->MoveRight(); }, [move] { move->Stop(); }, [move] { move->MoveRight(); });
    c.jump = GameObject::Create("btn_Jump")->AddComponent<ButtonKey>();
    c.jump->SetAction([move] { move->Jump(); }, [move] { move->StopJump(); }, nullptr);
    return c;
  }
  // Highest rise of the ball's centre above `y0` until it lands again.
  float RiseUntilLanded(Ball* ball, float y0) {
    float top = y0;
    // The peak is gathered inside the stop condition, so it is sampled as often as the condition
    // is checked. Call this once the ball has left the ground: with isJumping still false the
    // first check ends the wait and the rise is close to zero. A ball that never lands is not
    // reported; after 4 seconds the highest point so far is returned.
    RunUntil(
        [&] {
          top = std::max(top, PosOf(ball).y);
          return !ball->BallMove()->isJumping;
        },
        4.0);
    return top - y0;
  }
};

// The feel the levels are built for: a snappy roll that stops soon after letting go, and a
// quick jump of about three ball diameters under strong gravity.
TEST_F(BallMoveTest, HoldingRightReachesTopSpeedWithinAFewTenthsOfASecond) {
  Ground(200.f);
  Ball* ball = MakeBall({-150.f, kRadius});
  Run(0.5);
  Controls keys = MakeControls(ball);
  keys.right->PressDown();
  std::vector<float> speeds;  // one per frame
  for (int i = 0; i < 240; ++i) {
    Run(balltest::kFrame);
    speeds.push_back(ball->BallMove()->CurVelocity().x);
  }
  const float top = speeds.back();
  EXPECT_GT(top, 6.5f);
  EXPECT_LT(top, 9.f);
  // Compares the 181st frame with the 240th: at a top speed of 8 the ball may gain less than 0.16
  // over those last frames.
  EXPECT_LT(top - speeds[180], 0.02f * top) << "the speed levels off";
  const auto at90 = std::find_if(speeds.begin(), speeds.end(), [&](float v) { return v >= 0.9f * top; });
  // The first sample is taken after one frame has run, hence the + 1: a hit at index 29 means 30
  // frames. The search finds an entry whenever top is positive, because the last sample is top
  // itself.
  const double seconds = static_cast<double>(at90 - speeds.begin() + 1) * balltest::kFrame;
  RecordProperty("seconds_to_90_percent", std::to_string(seconds));
  RecordProperty("top_speed", std::to_string(top));
  EXPECT_LE(seconds, 0.7) << "90 % of top speed";
}

TEST_F(BallMoveTest, ReleasedAtTopSpeedTheBallComesToRestWithinAboutASecond) {
  Ground(200.f);
  Ball* ball = MakeBall({-150.f, kRadius});
  Run(0.5);
  Controls keys = MakeControls(ball);
  keys.right->PressDown();
  Run(4.0);
  keys.right->PressUp();
  // Checked before another step runs, so the flag must drop in the release itself, while the ball
  // is still rolling.
  EXPECT_FALSE(ball->BallMove()->IsMoving);
  const float x0 = PosOf(ball).x;
  Run(0.2);
  EXPECT_GT(ball->BallMove()->CurVelocity().x, 1.f) << "momentum is kept for a moment";
  // Starts at 0.2 because the run just above already used that much of the coasting time.
  double waited = 0.2;
  ASSERT_TRUE(RunUntil(
      [&] {
        waited += balltest::kFrame;
        // The comparison with exactly zero is deliberate: the ball has to be brought to a full
        // stop, not just slow down towards one.
        return ball->BallMove()->CurVelocity().Magnitude() == 0.f;
      },
      3.0))
      << "a slow ball on the ground is stopped";
  const float coasted = PosOf(ball).x - x0;
  RecordProperty("seconds_to_rest", std::to_string(waited));
  RecordProperty("coasted_m", std::to_string(coasted));
  EXPECT_LT(waited, 1.3) << "not a long coast";
  EXPECT_GT(coasted, 1.f);
  EXPECT_LT(coasted, 4.f);
}

TEST_F(BallMoveTest, AJumpRisesAboutThreeBallDiametersAndLandsWithinASecond) {
  Ball* ball = BallOnGround();
  Controls keys = MakeControls(ball);
  const float y0 = PosOf(ball).y;
  keys.jump->PressDown();
  // The press does not launch the ball by itself; the take-off comes in a following step. Waiting
  // for its sound sets the zero point for the times below, and releasing right after it keeps the
  // landing from starting a second jump.
  ASSERT_TRUE(RunUntil([&] { return cues.Count(Ball::Cue::SoundJump) > 0; }, 0.1));
  keys.jump->PressUp();
  float top = y0;
  double apex = 0.0, air = 0.0;  // from the take-off, to within a frame
  ASSERT_TRUE(RunUntil(
      [&] {
        air += balltest::kFrame;
        // apex is overwritten at each new maximum, so it ends as the time of the highest sample,
        // while air keeps counting until the landing.
        if (PosOf(ball).y > top) {
          top = PosOf(ball).y;
          apex = air;
        }
        return !ball->BallMove()->isJumping;
      },
      3.0));
  RecordProperty("apex_s", std::to_string(apex));
  RecordProperty("air_s", std::to_string(air));
  RecordProperty("height_m", std::to_string(top - y0));
  EXPECT_EQ(cues.Count(Ball::Cue::SoundJump), 1);
  EXPECT_NEAR(top - y0, 6.f * kRadius, 0.3f);
  EXPECT_GE(apex, 0.40);
  EXPECT_LE(apex, 0.50);
  EXPECT_LT(air, 1.0);
}

TEST_F(BallMoveTest, ABallInAPileOfCoinsStillJumpsFullHeight) {
  Ball* ball = BallOnGround();
  // The coins' centres run from 0.3 to 0.57, so together they cover heights from 0 to 0.87 around
  // the resting ball. They are triggers and must neither hide the ground from the jump check nor
  // slow the ball.
  for (int i = 0; i < 10; ++i)
    Box("Coin", {0.f, 0.3f + 0.03f * static_cast<float>(i)}, {0.6f, 0.6f}, 0.f, /*trigger=*/true);
  Run(0.1);
  Controls keys = MakeControls(ball);
  // Taken before the press, so the climb made during the 0.1 seconds ahead of the measurement
  // still counts in the rise.
  const float y0 = PosOf(ball).y;
  keys.jump->PressDown();
  Run(0.1);
  keys.jump->PressUp();
  EXPECT_EQ(cues.Count(Ball::Cue::SoundJump), 1);
  EXPECT_NEAR(RiseUntilLanded(ball, y0), 6.f * kRadius, 0.3f);
}

TEST_F(BallMoveTest, AHeldJumpTakesOffAgainAtEveryLanding) {
  Ball* ball = BallOnGround();
  Controls keys = MakeControls(ball);
  keys.jump->PressDown();
  // With about 0.9 s per jump the take-offs fall near 0, 0.9 and 1.8 s. The third landing would
  // come near 2.7 s, after the run ends, which leaves three take-offs but two landings.
  Run(2.5);
  EXPECT_EQ(cues.Count(Ball::Cue::SoundJump), 3) << "about 0.9 s per jump";
  EXPECT_EQ(cues.Count(Ball::Cue::JumpEffect), 3 + 2) << "a puff at each take-off and each landing";
}

struct CeilingJumpCase {
  bool trigger;
  bool takesOff;
};

class CeilingJumpTest : public BallMoveTest, public ::testing::WithParamInterface<CeilingJumpCase> {};

TEST_P(CeilingJumpTest, ASolidCeilingRightAboveStopsTheJump) {
  const CeilingJumpCase c = GetParam();
  Ball* ball = BallOnGround();
  // The box is 1 high, so the extra 0.5 puts its underside 0.005 above the top of a ball resting
  // on the ground. The same box as a trigger must not hold the jump back.
  Box("Ceiling", {0.f, 2.f * kRadius + 0.005f + 0.5f}, {4.f, 1.f}, 0.f, c.trigger);
  Controls keys = MakeControls(ball);
  keys.jump->PressDown();
  Run(1.0);
  EXPECT_EQ(cues.Count(Ball::Cue::SoundJump) > 0, c.takesOff);
  if (!c.takesOff) {
    // Besides the missing sound, the height shows that the ball was not nudged off the ground.
    EXPECT_NEAR(PosOf(ball).y, kRadius, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Ceilings, CeilingJumpTest,
                         ::testing::Values(CeilingJumpCase{false, false}, CeilingJumpCase{true, true}));

TEST_F(BallMoveTest, TheJumpControlDoesNotLaunchFromAMushroom) {
  Ball* ball = BallOnGround();
  GameObject* ground = ball->BallCollider()->ObjCollider(Direct::Bottom);
  ASSERT_NE(ground, nullptr);
  // The component has no code of its own, so its Ijump type alone must make the jump control hold
  // back. It goes on the very object the ball senses beneath it, after the ball has settled there.
  ground->AddComponent<TestMushroom>();
  Controls keys = MakeControls(ball);
  keys.jump->PressDown();
  Run(1.0);
  EXPECT_EQ(cues.Count(Ball::Cue::SoundJump), 0);
  EXPECT_NEAR(PosOf(ball).y, kRadius, 0.01f);
}

TEST_F(BallMoveTest, TakingOffFromAHazardTouchesItBeforeEachTakeOff) {
  Ball* ball = BallOnGround();
  auto* spikes = ball->BallCollider()->ObjCollider(Direct::Bottom)->AddComponent<TestSpikes>();
  const int landings = spikes->calls;  // the first landing counted as a contact
  Controls keys = MakeControls(ball);
  keys.jump->PressDown();
  Run(2.5);
  const int takeOffs = cues.Count(Ball::Cue::SoundJump);
  // Fixes the count before it is used below: three take-offs and the two landings between them
  // make five touches.
  EXPECT_EQ(takeOffs, 3);
  // Each take-off touches it once, each landing once more.
  EXPECT_EQ(spikes->calls - landings, takeOffs + (takeOffs - 1));
  EXPECT_EQ(spikes->lastBall, ball);
}

TEST_F(BallMoveTest, TheElevatorLinkIsLetGoAtATakeOffFromTheGround) {
  Ball* ball = BallOnGround();
  int released = 0;
  // Counts how often BallMove calls the hook. The direct JumpAddForce must leave it alone, while
  // the take-off started by the control must call it exactly once.
  ball->BallMove()->releaseMoveObstacle = [&] { ++released; };
  ball->BallMove()->JumpAddForce(1.f);  // a stomp or the level start: not the jump control
  EXPECT_EQ(released, 0);
  // Lets the first jump come down, since the control needs ground under the ball to take off.
  Run(2.0);
  Controls keys = MakeControls(ball);
  keys.jump->PressDown();
  Run(0.1);
  EXPECT_EQ(released, 1);
}

struct SlopeCase {
  float degrees;
  bool steeredFirst;  // rolled up the slope and let go, or never touched since the level began
};

// Builds on BallMoveTest rather than BallScene because the steered cases need MakeControls.
class SlopeRestTest : public BallMoveTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeRestTest, ABallLeftAloneOnASlopeStaysPut) {
  const SlopeCase c = GetParam();
  const float a = c.degrees * Mathf::Deg2Rad;
  Box("Slope", {0.f, -0.5f}, {60.f, 1.f}, c.degrees);  // its surface passes through the origin
  // The slope's normal, about (-0.5, 0.87) at 30 degrees. Offsetting the centre along it measures
  // the radius square to the surface; a straight vertical offset would place the ball too close on
  // steep slopes.
  const Vector2 up{-std::sin(a), std::cos(a)};
  Ball* ball = MakeBall(up * (kRadius + 0.002f));
  Run(0.5);
  if (c.steeredFirst) {
    Controls keys = MakeControls(ball);
    keys.right->PressDown();
    Run(0.4);
    keys.right->PressUp();
    // It runs on up the slope, turns and is caught as it turns.
    ASSERT_TRUE(RunUntil([&] { return ball->BallMove()->CurVelocity().Magnitude() == 0.f; }, 3.0))
        << "never came to rest";
  }
  // The ball gets half a second to settle before its place is noted, then three seconds in which
  // even a slow creep would add up to more than the allowed millimetre.
  Run(0.5);
  const Vector2 at = PosOf(ball);
  Run(3.0);
  EXPECT_LT((PosOf(ball) - at).Magnitude(), 1e-3f) << c.degrees << " degrees";
  EXPECT_LT(ball->BallMove()->CurVelocity().Magnitude(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeRestTest,
                         ::testing::Values(SlopeCase{20.f, false}, SlopeCase{30.f, false}, SlopeCase{10.f, true},
                                           SlopeCase{20.f, true}, SlopeCase{25.f, true}, SlopeCase{30.f, true},
                                           SlopeCase{40.f, true}, SlopeCase{45.f, false}));

TEST_F(BallMoveTest, ARestingBallRollsAgainWhenKnockedOn) {
  Ground();
  Box("Slope", {10.f, 0.f}, {10.f, 1.f}, 20.f);
  Ball* ball = MakeBall({0.f, kRadius});
  Run(0.3);
  ball->BallMove()->MoveRight();
  // Steering first matters: MoveRight frees the rotation, and stopping at once leaves a ball that
  // has been steered but comes to a standstill. The exact zero asserted below shows that it is at
  // rest before the knock.
  ball->BallMove()->Stop();
  Run(1.0);
  ASSERT_EQ(ball->BallMove()->CurVelocity(), Vector2::zero());
  // The force acts as a one-off impulse, changing the speed by 3 divided by the mass.
  ball->BallMove()->AddForce({3.f, 0.f});  // an enemy knocks it away
  Run(0.15);
  EXPECT_FALSE(ball->Body()->freezeRotation()) << "moving again, it rolls rather than slides";
  // The spin's sign depends on the rolling direction, so only its size is checked.
  EXPECT_GT(std::fabs(ball->Body()->angularVelocity()), 100.f);
}

TEST_F(BallMoveTest, BothDirectionsHeldFollowTheOneHeldLast) {
  Ball* ball = BallOnGround();
  Controls keys = MakeControls(ball);  // left's hold runs before right's in each step
  keys.left->PressDown();
  keys.right->PressDown();
  // In every step left's hold sets a leftward speed and right's hold then replaces it, so the ball
  // ends each step steered right.
  Run(0.5);
  EXPECT_GT(ball->BallMove()->curSpeed, 0.f);
  EXPECT_GT(ball->BallMove()->CurVelocity().x, 0.5f);
  keys.right->PressUp();
  // Releasing right calls Stop, which clears the flag even though left is still down. The next
  // hold callback from left sets it again, so the check after the short run sees it true with a
  // negative speed.
  EXPECT_FALSE(ball->BallMove()->IsMoving);
  Run(0.1);
  EXPECT_TRUE(ball->BallMove()->IsMoving) << "the left control still holds";
  EXPECT_LT(ball->BallMove()->curSpeed, 0.f);
}

TEST_F(BallMoveTest, AHeldBallRecordsTheControlsButDoesNotMove) {
  Ball* ball = BallOnGround();
  ball->status = Status::Block;
  // Set by hand to something other than the run animation, so that MoveRight replacing it would
  // show.
  ball->SetAnim(Ball::Anim::Hit_Play);
  ball->BallMove()->MoveRight();
  ball->BallMove()->Jump();
  EXPECT_TRUE(ball->BallMove()->IsMoving);
  EXPECT_TRUE(ball->BallMove()->IsJumping);
  EXPECT_GT(ball->BallMove()->curSpeed, 0.f);
  EXPECT_EQ(ball->anim, Ball::Anim::Hit_Play) << "no run animation while held";
  const Vector2 at = PosOf(ball);
  Run(1.0);
  EXPECT_LT((PosOf(ball) - at).Magnitude(), 1e-3f);
  EXPECT_EQ(cues.Count(Ball::Cue::SoundJump), 0);
}

TEST_F(BallMoveTest, TheBallTurnsOnlyOnceSteered) {
  Ball* ball = BallOnGround();
  // The ball has landed but has not been steered yet, so its rotation is still locked.
  EXPECT_TRUE(ball->Body()->freezeRotation());
  ball->BallMove()->Jump();
  EXPECT_TRUE(ball->Body()->freezeRotation()) << "jumping does not free it";
  ball->BallMove()->StopJump();
  ball->BallMove()->MoveLeft();
  EXPECT_FALSE(ball->Body()->freezeRotation());
  EXPECT_EQ(ball->anim, Ball::Anim::Run_Play);
}

TEST_F(BallMoveTest, ARestingBallTurnsBackUprightAndIdles) {
  Ball* ball = BallOnGround();
  BallMove* move = ball->BallMove();
  move->MoveRight();
  Run(0.3);
  move->Stop();
  // The timer rising above zero marks the start of the rest.
  ASSERT_TRUE(RunUntil([&] { return move->_isIdleTimer > 0.f; }, 5.0)) << "never came to rest";
  // The timer has already advanced when the wait is noticed, so this part is added to the time
  // counted below. Without it the total would come out short.
  const float restedBefore = move->_isIdleTimer;
  ball->transform()->SetEulerAngles({0.f, 0.f, 130.f});  // wherever its face ended up
  float waited = 0.f;
  ASSERT_TRUE(RunUntil(
      [&] {
        waited += static_cast<float>(balltest::kFrame);
        return ball->anim == Ball::Anim::Idle_Play;
      },
      2.0));
  // Half a second of rest, then a tenth of a second to turn upright.
  EXPECT_NEAR(restedBefore + waited, BallMove::kUprightDelay + BallMove::kUprightSeconds, 0.05f);
  // DeltaAngle takes the short way round, so an angle of 359.8 counts as 0.2 away from upright and
  // not as almost a full turn.
  EXPECT_NEAR(Mathf::DeltaAngle(ball->transform()->eulerAngles().z, 0.f), 0.f, 0.5f);
  move->MoveRight();
  Run(0.1);
  // Steering again must clear the timer, or the next rest would begin with time already counted.
  EXPECT_EQ(move->_isIdleTimer, 0.f);
}

TEST_F(BallMoveTest, TakeOffDropsTheFallAndKeepsPartOfTheRun) {
  Ball* ball = MakeBall({0.f, 10.f});
  Run(1.0 / 60);
  BallMove* move = ball->BallMove();
  // Set after the step and read back without another one, so gravity cannot blur the exact values
  // compared below.
  ball->Body()->SetVelocity({4.f, -3.f});
  move->JumpAddForce(1.5f);
  const Vector2 v = move->CurVelocity();
  EXPECT_NEAR(v.x, 4.f * move->percentJump, 1e-4f);
  // The downward 3 is dropped, not offset: if the jump were added to it, the result would be 3
  // lower. Sideways, the share percentJump of the 4 is kept.
  EXPECT_NEAR(v.y, 1.5f * move->force / ball->Body()->mass(), 1e-4f);
  EXPECT_TRUE(move->isJumping);
  EXPECT_EQ(cues.Count(Ball::Cue::SoundJump), 1);

  // Unlike JumpAddForce, this adds to the present velocity, and it does so at once, with no step
  // in between.
  move->AddForce({0.f, -2.f});
  EXPECT_NEAR(move->CurVelocity().y, v.y - 2.f / ball->Body()->mass(), 1e-4f);
}

TEST_F(BallMoveTest, TakingOffFromACarrierSetsTheBallDownUnderTheMap) {
  GameObject* map = GameObject::Create("Map");
  fakes::LevelFlow flow;
  // This is the parent the ball is expected to have after the take-off, so the service has to be
  // provided before the jump.
  flow.mapRoot = map->transform();
  World::Get().Services().Provide<ILevelFlow>(&flow);
  GameObject* car = GameObject::Create("Car", map->transform());
  car->AddComponent<TestCarrier>();
  car->transform()->SetPosition({5.f, 2.f, 0.f});
  // A car away from the origin and at scale 2 exposes a careless change of parent: the point (6,
  // 3) is (0.5, 0.5) in the car's own space. After the take-off the ball must have scale one and
  // still be at (6, 3).
  car->transform()->SetLocalScale({2.f, 2.f, 1.f});
  Ball* ball = MakeBall({6.f, 3.f});
  ball->transform()->SetParent(car->transform(), true);
  Run(1.0 / 60);
  ASSERT_TRUE(ball->IsCarried());

  ball->BallMove()->JumpAddForce(1.f);

  EXPECT_EQ(ball->transform()->parent(), map->transform());
  EXPECT_FALSE(ball->IsCarried());
  EXPECT_EQ(ball->transform()->localScale(), Vector3::one());
  EXPECT_EQ(ball->transform()->localPosition().z, 0.f);
  EXPECT_NEAR(PosOf(ball).x, 6.f, 1e-3f);
  EXPECT_NEAR(PosOf(ball).y, 3.f, 1e-3f);
}

TEST_F(BallMoveTest, DrivingIntoAWallFromABlockPushesTheBlockBack) {
  Ground();
  Box("Wall", {3.5f, 3.f}, {1.f, 6.f});  // face at x = 3
  // Spans x from 0 to 3, with its top at y = 1, where the ball is set down.
  GameObject* block = Box("Block", {1.5f, 0.5f}, {3.f, 1.f});  // flush against the wall
  auto* body = block->AddComponent<Rigidbody2D>();
  body->SetMass(5.f);
  // Without this the block could tip under the ball instead of sliding.
  body->SetFreezeRotation(true);
  auto* pushBack = block->AddComponent<MoveBackConner>();
  Ball* ball = MakeBall({1.5f, 1.f + kRadius});
  Run(0.5);
  Controls keys = MakeControls(ball);
  keys.right->PressDown();
  // Both conditions are needed: the ball must have picked up this block's MoveBackConner, and it
  // must sense something on its right, which is the wall. Until then it is merely rolling along
  // the block.
  ASSERT_TRUE(RunUntil([&] { return ball->BallMove()->moveBackConner.Get() == pushBack &&
                                    ball->BallCollider()->ObjCollider(Direct::Right) != nullptr; },
                       2.0))
      << "never reached the wall";
  // Read once the ball is at the wall, so earlier drift is left out. The block moves left, hence
  // start minus end; one second at about 0.5 m/s gives roughly half a metre.
  const float blockX = block->transform()->position().x;
  Run(1.0);
  const float moved = blockX - block->transform()->position().x;
  EXPECT_GT(moved, 0.25f) << "the block slides away from the wall";
  EXPECT_LT(moved, 0.55f) << "at about MoveBackConner.percent, 0.5 m/s";
  // The ball must still be standing on the block after the push, not have dropped into the gap
  // opening beside the wall.
  EXPECT_EQ(ball->BallMove()->objButtom.Get(), block);
}

}  // namespace

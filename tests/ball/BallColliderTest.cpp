// The ball's sensing: side sweeps, the ceiling test, and the hand-over of contacts to the
// level objects through the ball contracts.
#include "ball/BallCollider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ball/ICollisionBall.h"
#include "ball/ITriggerBall.h"
#include "tests/ball/BallScene.h"

namespace {

using balltest::BallScene;
using balltest::kRadius;
using Status = Ball::BallStatus;

class BallColliderTest : public BallScene {
 protected:
  // A ball that stays where it is put: the sweeps are checked on still scenes.
  Ball* FloatingBall(Vector2 center) {
    Ball* ball = MakeBall(center);
    ball->Body()->SetGravityScale(0.f);
    Run(1.0 / 60);
    return ball;
  }
  // A small round post touching the ball (plus `gap` metres) at `degrees` from straight right.
  GameObject* PostAt(Vector2 ballCenter, float degrees, float gap = 0.f) {
    constexpr float postRadius = 0.2f;
    const float a = degrees * Mathf::Deg2Rad;
    const Vector2 at = ballCenter + Vector2{std::cos(a), std::sin(a)} * (kRadius + postRadius + gap);
    GameObject* go = GameObject::Create("Post");
    go->transform()->SetPosition({at.x, at.y, 0.f});
    go->AddComponent<CircleCollider2D>()->SetRadius(postRadius);
    return go;
  }
};

// A level object that records what the ball handed it.
class TestPickup : public Component, public ITriggerBall, public ICollisionBall {
 public:
  int triggers = 0;
  int collisions = 0;
  Ball* lastBall = nullptr;
  void TriggerBall(Ball* ball) override {
    ++triggers;
    lastBall = ball;
  }
  void CollisionBall(Ball* ball) override {
    ++collisions;
    lastBall = ball;
  }
};

struct SideCase {
  float degrees;  // where the post touches, from straight right
  float gap;      // metres between the surfaces
  bool seen;
};

class SideSweepTest : public BallColliderTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SideSweepTest, ASideClaimsOnlyWhatLiesWithin45DegreesAndWithinReach) {
  const SideCase c = GetParam();
  const Vector2 center{0.f, 5.f};
  Ball* ball = FloatingBall(center);
  GameObject* post = PostAt(center, c.degrees, c.gap);
  EXPECT_EQ(ball->BallCollider()->ObjCollider(Direct::Right), c.seen ? post : nullptr)
      << c.degrees << " degrees, gap " << c.gap;
  // The raw sweep has no angle rule: anything it touches is reported.
  if (c.seen) {
    EXPECT_TRUE(ball->BallCollider()->RaycastHit2DCollider(Direct::Right));
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, SideSweepTest,
                         ::testing::Values(SideCase{0.f, 0.f, true}, SideCase{30.f, 0.f, true},
                                           SideCase{-40.f, 0.f, true}, SideCase{44.f, 0.f, true},
                                           SideCase{50.f, 0.f, false}, SideCase{-60.f, 0.f, false},
                                           SideCase{0.f, 0.008f, true}, SideCase{0.f, 0.06f, false},
                                           SideCase{180.f, 0.f, false}));

TEST_F(BallColliderTest, EachSideLooksItsOwnWay) {
  const Vector2 center{0.f, 5.f};
  Ball* ball = FloatingBall(center);
  GameObject* below = PostAt(center, -90.f);
  GameObject* left = PostAt(center, 180.f);
  BallCollider* sensing = ball->BallCollider();
  EXPECT_EQ(sensing->ObjCollider(Direct::Bottom), below);
  EXPECT_EQ(sensing->ObjCollider(Direct::Left), left);
  EXPECT_EQ(sensing->ObjCollider(Direct::Top), nullptr);
  EXPECT_EQ(sensing->ObjCollider(Direct::Right), nullptr);
}

TEST_F(BallColliderTest, TriggersAreNotSurfaces) {
  const Vector2 center{0.f, 5.f};
  Ball* ball = FloatingBall(center);
  Box("CoinZone", {0.f, 4.f}, {3.f, 3.f}, 0.f, /*trigger=*/true);
  EXPECT_EQ(ball->BallCollider()->ObjCollider(Direct::Bottom), nullptr);
  EXPECT_FALSE(ball->BallCollider()->RaycastHit2DCollider(Direct::Bottom));
  EXPECT_FALSE(ball->BallCollider()->RaycastWithTop(Direct::Top));
}

// Coins piled on one spot of the ground (more than the sensing reads per query): the ball
// sitting in them still stands on the ground and still feels a ceiling above the pile.
TEST_F(BallColliderTest, AStackOfCoinsDoesNotHideTheGroundOrTheCeiling) {
  for (int count : {1, 10, 40}) {
    SCOPED_TRACE(count);
    World::Reset();
    World::Get().System<TweenSystem>();
    GameObject* ground = Ground();
    GameObject* ceiling = Box("Ceiling", {0.f, 2.f * kRadius + 0.5f + 0.01f}, {4.f, 1.f});
    for (int i = 0; i < count; ++i)
      Box("Coin", {0.f, 0.3f + 0.02f * static_cast<float>(i)}, {0.6f, 0.6f}, 0.f, /*trigger=*/true);
    Ball* ball = FloatingBall({0.f, kRadius});
    BallCollider* sensing = ball->BallCollider();
    EXPECT_EQ(sensing->ObjCollider(Direct::Bottom), ground);
    EXPECT_TRUE(sensing->RaycastWithTop(Direct::Bottom));
    EXPECT_TRUE(sensing->RaycastWithTop(Direct::Top));
    ceiling->SetActive(false);
    EXPECT_FALSE(sensing->RaycastWithTop(Direct::Top)) << "the coins alone are no ceiling";
  }
}

struct CeilingCase {
  float gapAbove;  // metres between the ball's top and the ceiling
  bool trigger;
  bool blocked;
};

class CeilingTest : public BallColliderTest, public ::testing::WithParamInterface<CeilingCase> {};

TEST_P(CeilingTest, OnlyASolidCeilingWithinReachCounts) {
  const CeilingCase c = GetParam();
  const Vector2 center{0.f, 5.f};
  Ball* ball = FloatingBall(center);
  Box("Ceiling", {0.f, center.y + kRadius + c.gapAbove + 0.5f}, {4.f, 1.f}, 0.f, c.trigger);
  EXPECT_EQ(ball->BallCollider()->RaycastWithTop(Direct::Top), c.blocked);
}

INSTANTIATE_TEST_SUITE_P(Ceilings, CeilingTest,
                         ::testing::Values(CeilingCase{0.005f, false, true}, CeilingCase{0.005f, true, false},
                                           CeilingCase{0.1f, false, false}));

struct DispatchCase {
  Status status;
  bool handed;
};

class DispatchTest : public BallColliderTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, TriggersAndContactsReachTheObjectOnlyWhileInPlay) {
  const DispatchCase c = GetParam();
  Ground();
  GameObject* coin = Box("Coin", {0.f, 2.f}, {0.6f, 0.6f}, 0.f, /*trigger=*/true);
  auto* pickup = coin->AddComponent<TestPickup>();
  GameObject* crate = Box("Crate", {0.f, 0.25f}, {2.f, 0.5f});
  auto* hazard = crate->AddComponent<TestPickup>();
  Ball* ball = MakeBall({0.f, 4.f});
  Run(1.0 / 60);
  ball->status = c.status;

  Run(1.5);  // falls through the coin onto the crate

  EXPECT_EQ(pickup->triggers, c.handed ? 1 : 0);
  EXPECT_EQ(pickup->collisions, 0);
  EXPECT_EQ(hazard->collisions, c.handed ? 1 : 0) << "only the beginning of a contact is handed over";
  EXPECT_EQ(hazard->triggers, 0);
  if (c.handed) {
    EXPECT_EQ(pickup->lastBall, ball);
    EXPECT_EQ(hazard->lastBall, ball);
  }
}

INSTANTIATE_TEST_SUITE_P(Statuses, DispatchTest,
                         ::testing::Values(DispatchCase{Status::Active, true}, DispatchCase{Status::Protect, true},
                                           DispatchCase{Status::Win, false}, DispatchCase{Status::Block, false},
                                           DispatchCase{Status::Die, false}));

TEST_F(BallColliderTest, ALandingAfterATakeOffShowsTheLandingPuffOnce) {
  Ball* ball = BallOnGround();
  cues.cues.clear();
  cues.points.clear();
  ball->BallMove()->JumpAddForce(1.f);
  EXPECT_TRUE(ball->BallMove()->isJumping);
  ASSERT_TRUE(RunUntil([&] { return !ball->BallMove()->isJumping; }, 3.0)) << "never landed";
  EXPECT_EQ(cues.Count(Ball::Cue::JumpEffect), 1);
  const Vector2 puff = cues.points.back();
  EXPECT_NEAR(puff.y, 0.f, 0.02f) << "at the contact point on the ground";
  EXPECT_NEAR(puff.x, PosOf(ball).x, 0.05f);
  Run(1.0);
  EXPECT_EQ(cues.Count(Ball::Cue::JumpEffect), 1);
}

TEST_F(BallColliderTest, RollingOffALedgeLandsWithoutAPuff) {
  Box("Ledge", {-3.f, 1.5f}, {6.f, 1.f});  // top at y = 2, ends at x = 0
  Ground();
  Ball* ball = MakeBall({-1.f, 2.f + kRadius});
  Run(0.3);
  ball->BallMove()->MoveRight();
  ASSERT_TRUE(RunUntil([&] { return PosOf(ball).y < 1.f; }, 3.0)) << "never left the ledge";
  ball->BallMove()->Stop();
  Run(1.0);
  EXPECT_NEAR(PosOf(ball).y, kRadius, 0.05f);
  EXPECT_EQ(cues.Count(Ball::Cue::JumpEffect), 0);
}

TEST_F(BallColliderTest, AWallContactAfterATakeOffIsNotALanding) {
  Ground();
  Box("Wall", {1.5f, 3.f}, {1.f, 6.f});  // face at x = 1
  Ball* ball = MakeBall({0.f, kRadius});
  Run(0.3);
  ball->Body()->SetVelocity({3.f, 0.f});
  ball->BallMove()->JumpAddForce(1.f);
  Run(0.4);  // flies into the wall on the way up
  EXPECT_TRUE(ball->BallMove()->isJumping) << "still in the air after touching the wall";
  EXPECT_EQ(cues.Count(Ball::Cue::JumpEffect), 0);
}

}  // namespace

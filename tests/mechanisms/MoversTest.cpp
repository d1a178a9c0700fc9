/*
 * Drives the moving platforms, velocity movers, swivels and falling planks through the ball scene
 * and checks their positions at chosen moments. Boxes get their components and fields first, then
 * the world runs, and commands such as OnOff or FlipTarget come in between. Expected places follow
 * from distance and speed, with a little slack for the frame in which a change lands. Tests that
 * loop over cases rebuild the world for each case, so no body or tween carries over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ball/SupportAngle.h"
#include "engine/render/SpriteRenderer.h"
#include "mechanisms/AutoMove.h"
#include "mechanisms/AutoRotation.h"
#include "mechanisms/DropWooden.h"
#include "mechanisms/ElevatorCS.h"
#include "mechanisms/ElevatorVelocity.h"
#include "mechanisms/MoveVelocity.h"
#include "mechanisms/WoodSwivel.h"
#include "mechanisms/WoolSwivel2.h"
#include "tests/ball/BallScene.h"

namespace {

using balltest::kFrame;

class MoversTest : public balltest::BallScene {
 protected:
  // A kinematic platform at `at`, with a marker object for its end point.
  GameObject* Platform(Vector2 at, Vector2 end, GameObject** endOut = nullptr) {
    // The body is kinematic, so gravity does not pull the platform down and contacts do not push
    // it; it moves only as its mover tells it.
    GameObject* go = Box("Platform", at, {2.f, 0.4f});
    go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* marker = GameObject::Create("End");
    marker->transform()->SetPosition({end.x, end.y, 0.f});
    // The marker is handed out because the movers take the object as their end point, not a
    // position. A test can then move that object later and see the mover follow it.
    if (endOut) *endOut = marker;
    return go;
  }
  static Vector2 Pos(const GameObject* go) { return go->transform()->position().xy(); }
};

TEST_F(MoversTest, ALiftSwitchedOffHalfWayGoesBackFromWhereItIsOrStaysThere) {
  for (bool canBack : {true, false}) {
    SCOPED_TRACE(canBack ? "CanBack" : "no CanBack");
    // A reset world starts each round, and the tween system is asked for again before a lift is
    // added. The pointers are declared inside the loop, so none from the round before is used.
    World::Reset();
    World::Get().System<TweenSystem>();
    GameObject* end = nullptr;
    GameObject* lift = Platform({0.f, 0.f}, {0.f, 4.f}, &end);
    auto* elevator = lift->AddComponent<ElevatorCS>();
    elevator->endPoint = end;
    elevator->speed = 2.f;
    elevator->CanBack = canBack;
    // One frame passes between filling the fields and the first command, so the lift has had an
    // update with its end point and speed in place.
    Run(kFrame);
    elevator->OnOff(true);
    EXPECT_TRUE(elevator->Status());
    Run(1.0);
    // The measured height is kept rather than the ideal 2, so the checks on the way back do not
    // inherit an error of a frame from the way up.
    const float half = Pos(lift).y;
    EXPECT_NEAR(half, 2.f, 0.1f) << "2 units per second";
    elevator->OnOff(false);
    Run(0.5);
    if (canBack) {
      EXPECT_TRUE(elevator->Status()) << "still on its way, back";
      EXPECT_NEAR(Pos(lift).y, half - 1.f, 0.1f) << "back at the same speed";
      // This makes 1.1 s since the switch went off. From height 2 at speed 2 the way home lasts 1
      // s, so the lift must be there; a return timed for the full 4 units would still be under
      // way.
      Run(0.6);
      EXPECT_NEAR(Pos(lift).y, 0.f, 1e-3f) << "home after 1 s, not after the 2 s of the whole way";
      EXPECT_FALSE(elevator->IsMoving());
    } else {
      EXPECT_FALSE(elevator->Status());
      EXPECT_FLOAT_EQ(Pos(lift).y, half) << "stays where it was switched off";
    }
  }
}

TEST_F(MoversTest, ALiftSwitchedOffBeforeItWasOnDoesNotMove) {
  GameObject* end = nullptr;
  GameObject* lift = Platform({0.f, 0.f}, {0.f, 4.f}, &end);
  auto* elevator = lift->AddComponent<ElevatorCS>();
  elevator->endPoint = end;
  // With CanBack set a return trip is allowed, so the lift stays still because it has nowhere to
  // return from, not because going back is forbidden.
  elevator->CanBack = true;
  Run(kFrame);
  elevator->OnOff(false);
  Run(0.5);
  EXPECT_FALSE(elevator->Status());
  EXPECT_EQ(Pos(lift), (Vector2{0.f, 0.f}));
}

TEST_F(MoversTest, AGliderWhoseEndPointMovedHeadsForTheEndPointAgain) {
  GameObject* end = nullptr;
  GameObject* glider = Platform({0.f, 0.f}, {4.f, 0.f}, &end);
  auto* move = glider->AddComponent<AutoMove>();
  move->endPoint = end;
  move->speed = 4.f;
  const Vector3 home{0.f, 0.f, 0.f};
  // A change of PointTarget marks the arrival, since the glider picks its next target there. The
  // way is 4 units at speed 4, or 1 s, and the limit of 1.2 s leaves some frames of slack.
  ASSERT_TRUE(RunUntil([&] { return move->PointTarget() == home; }, 1.2));
  EXPECT_NEAR(Pos(glider).x, 4.f, 0.1f) << "arrived: heading home";
  // The end point moves while the glider heads home; at home the target it had (the start)
  // is not the end point, so the next target is the end point where it is now.
  end->transform()->SetPosition({6.f, 0.f, 0.f});
  ASSERT_TRUE(RunUntil([&] { return move->PointTarget() == Vector3{6.f, 0.f, 0.f}; }, 1.2));
  EXPECT_NEAR(Pos(glider).x, 0.f, 0.1f);
  // The longer way of 6 units takes 1.5 s, hence the wider limit.
  ASSERT_TRUE(RunUntil([&] { return move->PointTarget() == home; }, 1.7));
  EXPECT_NEAR(Pos(glider).x, 6.f, 0.1f);
  // Mid-way the end point moves again: the target it holds is no longer the end point, so the
  // flip sends it to the end point instead of home.
  Run(0.5);
  end->transform()->SetPosition({8.f, 0.f, 0.f});
  // The target is read straight after the flip with no frame in between, so FlipTarget has to
  // choose the new point itself and not leave it to the next update.
  move->FlipTarget();
  EXPECT_EQ(move->PointTarget(), (Vector3{8.f, 0.f, 0.f}));
}

TEST_F(MoversTest, AGliderHitFromBelowBacksAwayButALiftIsSwitchedOffInstead) {
  struct Case {
    const char* name;
    bool withLift;
    bool useSwitch;
  };
  // The three cases cover who reacts to the hit. A glider alone flips its own target; with a lift
  // on the same object the hit goes to the lift, unless useSwitch is set, and then the glider
  // flips its own target again.
  for (const Case& c : {Case{"glider", false, false}, Case{"lift", true, false}, Case{"switched glider", true, true}}) {
    SCOPED_TRACE(c.name);
    World::Reset();
    World::Get().System<TweenSystem>();
    Ground();
    // A crate waits under its path.
    GameObject* crate = Box("Crate", {0.f, 0.5f}, {1.f, 1.f});
    crate->AddComponent<Rigidbody2D>();
    GameObject* end = nullptr;
    // The path runs downward from 4 to 0, through the crate. The crate's top is at 1 and the
    // platform reaches 0.2 below its centre, so they meet at a height of 1.2.
    GameObject* glider = Platform({0.f, 4.f}, {0.f, 0.f}, &end);
    ElevatorCS* lift = nullptr;
    if (c.withLift) {
      lift = glider->AddComponent<ElevatorCS>();
      lift->endPoint = end;
      lift->speed = 2.f;
      // The lift needs CanBack here: being switched off by the hit would otherwise leave it
      // standing on the spot instead of sending it home.
      lift->CanBack = true;
    }
    auto* move = glider->AddComponent<AutoMove>();
    move->endPoint = end;
    move->speed = 2.f;
    move->useSwitch = c.useSwitch;
    // The lift is driven by its switch; the gliders run by themselves.
    const bool switched = c.withLift && !c.useSwitch;
    // When the lift does the driving, the glider must not start by itself, or two movers would
    // pull the same platform.
    move->MoveStart = !switched;
    Run(kFrame);
    if (switched) lift->OnOff(true);
    // The meeting comes after 2.8 units at speed 2, about 1.4 s, so at 1.6 s the platform has
    // already turned. The bound of 1.15 is the meeting height of 1.2 less a small overlap.
    Run(1.6);
    const float y = Pos(glider).y;
    EXPECT_GT(y, 1.15f) << "it does not crush what is under it";
    Run(0.5);
    EXPECT_GT(Pos(glider).y, y + 0.5f) << "it goes back up";
    if (switched) {
      EXPECT_TRUE(lift->Status());
      EXPECT_EQ(lift->PointTarget(), (Vector3{0.f, 4.f, 0.f})) << "the lift was switched off and heads home";
      EXPECT_EQ(move->PointTarget(), (Vector3{0.f, 0.f, 0.f})) << "the glider itself did not flip";
    } else {
      EXPECT_EQ(move->PointTarget(), (Vector3{0.f, 4.f, 0.f})) << "the glider flipped its target";
    }
  }
}

TEST_F(MoversTest, AVelocityMoverDrivesForwardBackAndStops) {
  GameObject* body = Box("Cart", {0.f, 5.f}, {1.f, 1.f});
  auto* rb = body->AddComponent<Rigidbody2D>();
  // Without gravity the velocity read below comes from the mover alone, so it can be compared with
  // exact zeros.
  rb->SetGravityScale(0.f);
  auto* mover = body->AddComponent<MoveVelocity>();
  mover->direction = {1.f, 0.f};
  mover->speed = 3.f;
  Run(kFrame);
  EXPECT_EQ(rb->velocity(), (Vector2{0.f, 0.f})) << "idle until told";
  mover->MoveForward();
  Run(0.5);
  EXPECT_NEAR(rb->velocity().x, 3.f, 1e-4f);
  mover->MoveBack();
  Run(0.1);
  EXPECT_NEAR(rb->velocity().x, -3.f, 1e-4f);
  mover->Stop();
  // Checked before another frame runs: Stop clears the velocity at once, and the later check shows
  // that the mover does not set it again.
  EXPECT_EQ(rb->velocity(), (Vector2{0.f, 0.f}));
  Run(0.2);
  EXPECT_EQ(rb->velocity(), (Vector2{0.f, 0.f}));
}

TEST_F(MoversTest, TheCyclingLiftKeepsItsRhythmInRealTime) {
  Ground();
  GameObject* body = Box("Lift", {0.f, 0.3f}, {2.f, 0.4f});
  auto* rb = body->AddComponent<Rigidbody2D>();
  auto* mover = body->AddComponent<MoveVelocity>();
  mover->direction = {0.f, 1.f};
  mover->speed = 1.f;
  auto* cycle = body->AddComponent<ElevatorVelocity>();
  cycle->time = 1.f;
  cycle->timeDrop = 1.f;
  // At half speed the 1.9 s below are 0.95 s of game time. A cycle that counted game time would
  // rest for 4 s here and fail the check for the rise at 2.1 s.
  Time::SetTimeScale(0.5f);
  Run(1.9);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FALSE(mover->Move) << "rests 2 s first";
  Run(0.2);
  EXPECT_TRUE(mover->Move) << "then rises, by the real clock though the game runs at half speed";
  // The checks sit 0.1 s past each change: the rise starts at 2 s and ends at 3 s, the drop starts
  // at 5 s and the next round at 6 s.
  Run(1.0);
  EXPECT_FALSE(mover->Move);
  Run(2.0);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic) << "then drops under gravity";
  Run(1.0);
  EXPECT_TRUE(rb->isKinematic()) << "and starts over";
  // The scale belongs to Time and not to this scene, so it is put back for later tests. Only
  // EXPECT checks stand above, so a failed one does not skip this line.
  Time::SetTimeScale(1.f);
}

TEST_F(MoversTest, SwivelsTurnOnCommand) {
  GameObject* wheel = GameObject::Create("Wheel");
  auto* rotator = wheel->AddComponent<AutoRotation>();
  rotator->angle = 90.f;
  // The rotator starts disabled, so the turn seen later is due to the swivel's OnOff. At 90
  // degrees per second, 1 s gives 90, with 2 degrees of slack for a frame more or less.
  rotator->CanRotate = false;
  auto* swivel = wheel->AddComponent<WoodSwivel>();
  Run(0.5);
  EXPECT_EQ(wheel->transform()->localEulerAngles().z, 0.f);
  swivel->OnOff(true);
  Run(1.0);
  EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 90.f, 2.f);

  GameObject* flap = GameObject::Create("Flap");
  auto* turn = flap->AddComponent<WoolSwivel2>();
  // Despite its name, endPoint holds Euler angles here: the flap turns to 60 degrees about z and
  // does not travel.
  turn->endPoint = {0.f, 0.f, 60.f};
  turn->moveBack = false;
  turn->OnOff(true);
  Run(0.6);
  EXPECT_NEAR(flap->transform()->localEulerAngles().z, 60.f, 1e-3f);
  turn->OnOff(false);
  Run(0.6);
  EXPECT_NEAR(flap->transform()->localEulerAngles().z, 60.f, 1e-3f) << "without moveBack it stays turned";
  turn->moveBack = true;
  // A second off after an ignored one still works, because moveBack is looked at when the command
  // comes and the flap is still turned.
  turn->OnOff(false);
  Run(0.6);
  EXPECT_NEAR(flap->transform()->localEulerAngles().z, 0.f, 1e-3f);
}

// Puts a fresh plank, 3 wide with its top at 0.2, into each scene. The derived SetUp has to run
// the base one first, since the plank is made in the world that it prepares.
class DropWoodenTest : public MoversTest {
 protected:
  void SetUp() override {
    MoversTest::SetUp();
    plank = Box("Plank", {0.f, 0.f}, {3.f, 0.4f});
    plank->AddComponent<Rigidbody2D>();
    plank->AddComponent<SpriteRenderer>();
    plank->AddComponent<SupportAngle>();
    drop = plank->AddComponent<DropWooden>();
    drop->timeDrop = 0.5f;
    sprite = plank->GetComponent<SpriteRenderer>();
  }
  GameObject* plank = nullptr;
  DropWooden* drop = nullptr;
  SpriteRenderer* sprite = nullptr;
};

TEST_F(DropWoodenTest, ThePlankBlinksThenFallsWhenTheBallLandsOnIt) {
  MakeBall({1.f, 1.5f});
  ASSERT_TRUE(RunUntil([&] { return drop->IsDrop(); }, 1.0));
  EXPECT_FALSE(drop->IsFalling()) << "it warns first";
  float lowest = 1.f;
  // The condition doubles as a sampler: it runs once per frame and keeps the lowest alpha seen,
  // because the blink could be at any phase when the wait ends. The result is ignored here, as
  // IsFalling is checked right after.
  RunUntil([&] {
    lowest = std::min(lowest, sprite->color.a);
    return drop->IsFalling();
  }, 1.0);
  EXPECT_NEAR(lowest, DropWooden::kBlinkAlpha, 0.05f);
  EXPECT_TRUE(drop->IsFalling());
  EXPECT_EQ(sprite->color, Color::white());
  Run(0.5);
  EXPECT_LT(plank->transform()->position().y, -0.5f);
}

TEST_F(DropWoodenTest, ThePlankStaysForTheBallFromTheSideOrBelowAndForAnythingElse) {
  struct Case {
    const char* name;
    Vector2 at;
    Vector2 velocity;
    bool ball;
  };
  for (const Case& c : {Case{"ball from the side", {-2.5f, 0.f}, {6.f, 0.f}, true},
                        Case{"ball from below", {0.5f, -1.5f}, {0.f, 8.f}, true},
                        Case{"box from above", {0.5f, 1.5f}, {0.f, 0.f}, false}}) {
    SCOPED_TRACE(c.name);
    // The fixture's own pair is called by hand to give each case a new world and an undamaged
    // plank. The order matters, as the framework has already run SetUp before the first case and
    // will run TearDown after the last.
    TearDown();
    SetUp();
    Rigidbody2D* rb = nullptr;
    if (c.ball) {
      Ball* ball = MakeBall(c.at);
      rb = BodyOf(ball);
      // Without gravity the ball holds its line, so it meets the plank's end or its underside and
      // cannot drop onto the top. The crate keeps its gravity, because falling on the plank from
      // above is its case.
      rb->SetGravityScale(0.f);
    } else {
      rb = Box("Crate", c.at, {0.8f, 0.8f})->AddComponent<Rigidbody2D>();
    }
    Run(kFrame);
    rb->SetVelocity(c.velocity);
    Run(1.5);
    EXPECT_FALSE(drop->IsDrop());
    EXPECT_FALSE(drop->IsFalling());
    // Compared exactly: the plank must not have moved even slightly.
    EXPECT_EQ(plank->transform()->position().y, 0.f);
  }
}

}  // namespace

namespace {

class DropWoodenRespawnTest : public balltest::BallScene {};

// This plank has no sprite, so the drop also runs here with nothing to blink.
TEST_F(DropWoodenRespawnTest, AFallenPlankWithARespawnTimeComesBackReady) {
  GameObject* plank = Box("Plank", {0.f, 0.f}, {3.f, 0.4f});
  plank->AddComponent<Rigidbody2D>();
  plank->AddComponent<SupportAngle>();
  auto* drop = plank->AddComponent<DropWooden>();
  drop->timeDrop = 0.1f;
  drop->respawnSeconds = 1.f;
  Ball* ball = MakeBall({0.f, 1.f});
  // The ball is destroyed once the plank falls, or it could meet the plank again and start a
  // second drop.
  ASSERT_TRUE(RunUntil([&] { return drop->IsFalling(); }, 1.0));
  ::Destroy(ball->gameObject());
  Run(0.5);
  EXPECT_LT(plank->transform()->position().y, -0.5f);
  // Now 1.1 s have passed since the fall was seen, just over the respawn time of 1 s.
  Run(0.6);
  EXPECT_FALSE(drop->IsFalling());
  EXPECT_FALSE(drop->IsDrop());
  EXPECT_EQ(plank->transform()->position(), (Vector3{0.f, 0.f, 0.f}));
}

}  // namespace

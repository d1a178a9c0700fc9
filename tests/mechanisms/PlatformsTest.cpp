/*
 * Tests lifts, sliding boards and swinging boards that run between two ends and react to what gets
 * in their way. Scenes come from JSON text, with kinematic boards that carry a trigger slightly
 * apart from or larger than their solid shape, so an obstacle is noticed before or as it touches.
 * Commands or a pressed button start a move, and the tests then follow direction, velocity and
 * position frame by frame. Looping tests call SetUp and Load again, which replaces the world and
 * the scene root.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "mechanisms/Elevator.h"
#include "mechanisms/ElevatorPassenger.h"
#include "mechanisms/MoveWood.h"
#include "mechanisms/RotateWood.h"
#include "mechanisms/SwitchButton.h"
#include "tests/mechanisms/MechanismScene.h"

namespace {

using mechtest::MechanismScene;
using Dir = MovePlatform::MovePlatformDirection;

// A lift 3 wide between y = 0 and y = 4, with a trigger under it, a cable part that starts
// below it, and the ground beside it.
std::string Lift(bool autoMove, const std::string& withow = "") {
  // The withow text is pasted into a JSON array as it stands, so callers pass names with their
  // quotes, or an empty string for an empty list. The board's underside is at -0.2 and the trigger
  // below it spans -0.9 to -0.3, both relative to the lift.
  return std::string(R"({ "name": "F", "children": [
    { "name": "Ground", "position": [-10, -0.5], "components": [ { "type": "BoxCollider2D", "size": [14, 1] } ] },
    { "name": "Bottom", "position": [0, 0] }, { "name": "Top", "position": [0, 4] },
    { "name": "Cable", "position": [5, -2] },
    { "name": "Crate", "position": [8, 1.5], "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
        { "type": "BoxCollider2D", "size": [0.5, 0.5] } ] },
    { "name": "Below", "position": [20, -0.45], "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
        { "type": "CircleCollider2D", "radius": 0.2 }, { "type": "ElevatorPassenger" } ] },
    { "name": "Lift", "position": [0, 0],
      "components": [ { "type": "Rigidbody2D", "bodyType": "Kinematic" },
                      { "type": "BoxCollider2D", "size": [3, 0.4] },
                      { "type": "Elevator", "speed": 2, "autoMove": )") +
         (autoMove ? "true" : "false") + R"(, "bottomPoint": "Bottom", "topPoint": "Top",
                        "moveSprites": ["Cable"], "withow": [)" + withow + R"(] } ],
      "children": [ { "name": "Under", "position": [0, -0.6],
        "components": [ { "type": "BoxCollider2D", "size": [2.8, 0.6], "isTrigger": true } ] } ] } ] })";
}

TEST_F(MechanismScene, AnAutomaticLiftSetsOffAtOnceAndTurnsAtEachPoint) {
  Load(Lift(true));
  Elevator* lift = Get<Elevator>("Lift");
  Transform* cable = Find("Cable")->transform();
  // Rounds to 2 frames, enough for the lift to turn at the bottom and begin to rise.
  Run(0.04);
  EXPECT_GT(lift->transform()->position().y, 0.f) << "START is the default: it is at the bottom, so up it goes";
  EXPECT_EQ(lift->direction, Dir::END) << "turned at the bottom point at once";
  // The cable starts at -2, a distance of 2 from the lift, and that distance is then added above
  // the lift.
  EXPECT_NEAR(cable->position().y, lift->transform()->position().y + 2.f, 0.05f)
      << "a part that started below is kept above, at the same distance";
  EXPECT_FLOAT_EQ(cable->position().x, 5.f);
  // The direction changes at the point itself, so the wait ends with the lift still close to it.
  // The way is 4 units at speed 2, or 2 s.
  ASSERT_TRUE(RunUntil([&] { return lift->direction == Dir::START; }, 3.0));
  EXPECT_NEAR(lift->transform()->position().y, 4.f, 0.1f);
  ASSERT_TRUE(RunUntil([&] { return lift->direction == Dir::END; }, 3.0));
  EXPECT_NEAR(lift->transform()->position().y, 0.f, 0.1f);
  EXPECT_NEAR(cable->position().y, lift->transform()->position().y + 2.f, 0.05f);
}

TEST_F(MechanismScene, ALiftCarriesWhatStandsOnItButNotWhatTouchesItFromBelow) {
  // What touches it from below is listed, so that it does not send the lift up at once.
  Load(Lift(false, R"("Below")"));
  Elevator* lift = Get<Elevator>("Lift");
  // The ball starts just above the board: its centre rests 0.7 above the lift's, and 0.75 leaves a
  // drop of 0.05.
  GameObject* ball = PrefabLibrary::Instantiate("ball", nullptr, {0.f, 0.75f, 0.f});
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(ball->GetComponent<ElevatorPassenger>(), nullptr) << "the ball rides lifts";
  // A box that rides lifts, held up under the lift's far end.
  GameObject* below = Find("Below");
  Put(below, {1.2f, -0.45f});
  // Its top is at -0.25, so this slow push closes the gap of 0.05 to the underside in about 0.1 s
  // and keeps it pressed there.
  below->GetComponent<Rigidbody2D>()->SetVelocity({0.f, 0.5f});
  Run(0.5);
  // Collects the objects behind the lift's list and skips references that have gone null. It is
  // called anew for every check, because the list changes as things get on and off.
  auto riders = [&] {
    std::vector<GameObject*> out;
    for (auto& r : lift->listMoveObstacle)
      if (r.Get()) out.push_back(r.Get()->gameObject());
    return out;
  };
  std::vector<GameObject*> now = riders();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0], ball);
  lift->MoveToEnd();
  Run(1.0);
  EXPECT_NEAR(lift->transform()->position().y, 2.f, 0.1f);
  EXPECT_NEAR(ball->transform()->position().y, lift->transform()->position().y + 0.7f, 0.05f) << "carried";
  EXPECT_TRUE(ball->GetComponent<ElevatorPassenger>()->dependVelocity);
  now = riders();
  EXPECT_TRUE(std::find(now.begin(), now.end(), below) == now.end());
  // With autoMove off the lift stays at the point it reaches, so zero velocity marks the arrival.
  ASSERT_TRUE(RunUntil([&] { return lift->GetComponent<Rigidbody2D>()->velocity() == Vector2::zero(); }, 2.0));
  EXPECT_NEAR(lift->transform()->position().y, 4.f, 0.1f) << "stops at the top point";
  Run(0.3);
  EXPECT_NEAR(ball->transform()->position().y, 4.7f, 0.05f);
}

TEST_F(MechanismScene, ALiftGoingDownTurnsBackForWhatComesUnderItUnlessListed) {
  for (const bool listed : {false, true}) {
    SCOPED_TRACE(listed ? "listed in withow" : "not listed");
    SetUp();
    Load(Lift(false, listed ? R"("Crate")" : ""));
    Elevator* lift = Get<Elevator>("Lift");
    GameObject* crate = Find("Crate");
    Run(0.1);
    lift->MoveToEnd();
    // RunUntil looks at its condition only after a frame, so the zero velocity from before the
    // start does not end the wait.
    ASSERT_TRUE(RunUntil([&] { return lift->GetComponent<Rigidbody2D>()->velocity() == Vector2::zero(); }, 3.0));
    lift->MoveToStart();
    Run(0.3);
    ASSERT_EQ(lift->direction, Dir::START);
    // At 0.7 below the lift's centre the crate spans -0.95 to -0.45. It lies in the trigger but
    // does not yet touch the underside at -0.2.
    Put(crate, {0.f, lift->transform()->position().y - 0.7f});
    // The lift is near 3.4 by now and needs about 1.7 s to the bottom. The 2 s therefore also
    // cover its arrival there, where a listed crate must still not have turned it.
    const bool turned = RunUntil([&] { return lift->direction == Dir::END; }, 2.0);
    EXPECT_EQ(turned, !listed);
    if (!listed) {
      Run(0.3);
      EXPECT_GT(lift->GetComponent<Rigidbody2D>()->velocity().y, 0.f) << "back up instead of crushing it";
    }
  }
}

TEST_F(MechanismScene, ALiftGoingUpIgnoresWhatEntersItsTrigger) {
  Load(Lift(false));
  Elevator* lift = Get<Elevator>("Lift");
  Run(0.1);
  lift->MoveToEnd();
  GameObject* p = Presser();
  Run(0.2);
  // The presser lands in the middle of the trigger. The lift rises 0.2 in the next 0.1 s, so the
  // presser is still inside when the direction is read.
  Put(p, {0.f, lift->transform()->position().y - 0.6f});
  Run(0.1);
  EXPECT_EQ(lift->direction, Dir::END);
  EXPECT_GT(lift->GetComponent<Rigidbody2D>()->velocity().y, 0.f);
}

// The points are given the wrong way round, bottomPoint on the right. The trigger is 2.2 wide on a
// board of 2, so it sticks out 0.1 at either end.
constexpr const char* kBoard = R"({ "name": "F", "children": [
  { "name": "Left", "position": [-4, 0] }, { "name": "Right", "position": [4, 0] },
  { "name": "Board", "position": [0, 0],
    "components": [ { "type": "Rigidbody2D", "bodyType": "Kinematic" }, { "type": "BoxCollider2D", "size": [2, 0.3] },
                    { "type": "MoveWood", "speed": 4, "autoMove": true, "bottomPoint": "Right", "topPoint": "Left" } ],
    "children": [ { "name": "Edges", "components": [ { "type": "BoxCollider2D", "size": [2.2, 0.2], "isTrigger": true } ] } ] } ] })";

TEST_F(MechanismScene, ASlidingBoardWithItsPointsReversedStillRunsBetweenThem) {
  Load(kBoard);
  MoveWood* board = Get<MoveWood>("Board");
  Run(0.05);
  // The field holds half of the board's width of 2, which is what the board keeps between its
  // centre and a point.
  EXPECT_FLOAT_EQ(board->width, 1.f);
  EXPECT_FLOAT_EQ(board->bottomPoint.Get()->position().x, -4.f) << "the points swapped places";
  EXPECT_FLOAT_EQ(board->topPoint.Get()->position().x, 4.f);
  // Both limits start at the board's own starting x of 0. A full lap from -3 to 3 and back is 12
  // units, and 240 frames at speed 4 allow 16, so both ends are reached.
  float minX = 0.f, maxX = 0.f;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    minX = std::min(minX, board->transform()->position().x);
    maxX = std::max(maxX, board->transform()->position().x);
  }
  EXPECT_NEAR(minX, -3.f, 0.15f) << "its left edge stops at the left point";
  EXPECT_NEAR(maxX, 3.f, 0.15f);
}

TEST_F(MechanismScene, ASlidingBoardTurnsBackWhenSomethingGetsInItsWay) {
  Load(kBoard);
  MoveWood* board = Get<MoveWood>("Board");
  // Cleared before the first frame, so the board waits for MoveToEnd and its direction is known
  // when the obstacle arrives.
  board->autoMove = false;
  Run(0.05);
  board->MoveToEnd();
  Run(0.2);
  ASSERT_EQ(board->direction, Dir::END);
  GameObject* p = Presser();
  // The presser's near side is at 1.3 - 0.2 = 1.1, right at the trigger's edge and 0.1 ahead of
  // the solid board, so the board's next movement brings it into the trigger.
  Put(p, {board->transform()->position().x + 1.3f, 0.f});
  Run(0.1);
  EXPECT_EQ(board->direction, Dir::START);
  EXPECT_LT(board->GetComponent<Rigidbody2D>()->velocity().x, 0.f);
}

std::string Swing(const char* direction, bool changeDirWhenCol) {
  // Button and board name each other: the button drives the board through movePlatforms, and the
  // board can release the button through listSwitch. A turn of 60 degrees at 120 per second takes
  // 0.5 s.
  return std::string(R"({ "name": "F", "children": [
    { "name": "Button", "position": [10, 0], "components": [ { "type": "BoxCollider2D", "isTrigger": true },
        { "type": "SwitchButton", "movePlatforms": ["Wood"] } ] },
    { "name": "Wood", "position": [0, 0],
      "components": [ { "type": "Rigidbody2D", "bodyType": "Kinematic" }, { "type": "BoxCollider2D", "size": [4, 0.3] },
                      { "type": "RotateWood", "speed": 120, "rotateAngle": 60, "direction": ")") +
         direction + R"(", "changeDirWhenCol": )" + (changeDirWhenCol ? "true" : "false") +
         R"(, "listSwitch": ["Button"] } ],
      "children": [ { "name": "Edges", "components": [ { "type": "BoxCollider2D", "size": [4.2, 0.2], "isTrigger": true } ] } ] } ] })";
}

// Folds the angle into the range above -180 up to 180, so turns either way from rest compare by
// sign: 300 becomes -60.
float Angle(const MechanismScene*, Transform* t) {
  float a = std::fmod(t->localEulerAngles().z, 360.f);
  if (a > 180.f) a -= 360.f;
  if (a <= -180.f) a += 360.f;
  return a;
}

TEST_F(MechanismScene, ASwingingBoardTurnsByItsAngleAndBackFromEitherRestEnd) {
  for (const char* rest : {"START", "END"}) {
    SCOPED_TRACE(rest);
    SetUp();
    Load(Swing(rest, false));
    RotateWood* wood = Get<RotateWood>("Wood");
    Transform* t = wood->transform();
    GameObject* p = Presser();
    Run(0.05);
    // A board resting at END turns the other way, so its rotateAngle of 60 is expected to read -60
    // after the first frames.
    const float sign = std::string(rest) == "START" ? 1.f : -1.f;
    EXPECT_FLOAT_EQ(wood->rotateAngle, 60.f * sign);
    Put(p, {10.f, 0.f});
    // One frame turns the board by 2 degrees, so the angle can match exactly only if it is set on
    // arrival rather than left where the last frame took it.
    ASSERT_TRUE(RunUntil([&] { return wood->stop; }, 2.0));
    EXPECT_FLOAT_EQ(Angle(this, t), 60.f * sign) << "set exactly to its angle";
    EXPECT_FLOAT_EQ(wood->GetComponent<Rigidbody2D>()->angularVelocity(), 0.f);
    Away(p);
    // A few frames let the button notice that the presser left and start the board back. Without
    // them, stop would still be true from the first arrival and the next wait would end at once.
    Frames(3);
    ASSERT_FALSE(wood->stop);
    ASSERT_TRUE(RunUntil([&] { return wood->stop; }, 2.0)) << "a fast board still stops at rest";
    EXPECT_NEAR(Angle(this, t), 0.f, 1e-3f);
    // Another half second shows that the board does not creep on or swing out again after
    // stopping.
    Run(0.5);
    EXPECT_NEAR(Angle(this, t), 0.f, 1e-3f);
  }
}

TEST_F(MechanismScene, ASwingingBoardThatHitsSomethingReleasesItsSwitchesAndGoesToItsStart) {
  for (const char* rest : {"START", "END"}) {
    SCOPED_TRACE(rest);
    SetUp();
    Load(Swing(rest, true));
    RotateWood* wood = Get<RotateWood>("Wood");
    SwitchButton* button = Get<SwitchButton>("Button");
    GameObject* presser = Presser();
    Run(0.05);
    // Only the board resting at START is set going first. The one resting at END is hit where it
    // rests, with its button unpressed.
    if (std::string(rest) == "START") {
      Put(presser, {10.f, 0.f});
      Run(0.2);
      ASSERT_TRUE(button->status);
      ASSERT_EQ(wood->direction, Dir::END);
    }
    GameObject* in = Presser("Box", 0.1f);
    // The box has to lie on the board's own axis, which has turned by now. Cosine and sine of the
    // current angle, in radians, put it 1.5 along the board, inside the half length of 2.
    const float a = Angle(this, wood->transform()) * 3.14159265f / 180.f;
    Put(in, {1.5f * std::cos(a), 1.5f * std::sin(a)});
    Run(0.05);
    // In the START round the presser has not left the button, so the status can be false only
    // because the board released it.
    EXPECT_FALSE(button->status) << "its switches are released";
    EXPECT_EQ(wood->direction, Dir::START);
    if (std::string(rest) == "START") {
      EXPECT_LT(wood->GetComponent<Rigidbody2D>()->angularVelocity(), 0.f) << "back toward rest";
    } else {
      // The sign is the same for both rests but the meaning differs: from START the board returns
      // to 0, while from END its start lies at -60, so it leaves its rest angle.
      EXPECT_LT(wood->GetComponent<Rigidbody2D>()->angularVelocity(), 0.f) << "resting at END, its start is away from rest";
      EXPECT_FALSE(wood->turnBack);
    }
  }
}

}  // namespace

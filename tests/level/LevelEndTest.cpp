/*
 * Plays a level up to its turning points: reaching a checkpoint, falling out and reviving, and
 * entering the gate to win. The tests put the ball straight onto an object instead of rolling it
 * there, then step time and read the flow's lives, checkpoint and home type. Object positions such
 * as 4 and 8 for the two checkpoints come from the test map, so changing that map changes the
 * expected numbers. The last test needs no level and builds a sensor and a moving body of its own.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/CheckPoint.h"
#include "level/GateCS.h"
#include "level/ListenToReLife.h"
#include "level/RestartWhenBallDIe.h"
#include "level/TrigerMeasureBefor.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using leveltest::EventCounter;
using leveltest::SecondsUntil;
using leveltest::Step;
using leveltest::StepSeconds;

class LevelEndTest : public leveltest::LevelFixture {
 protected:
  // Starts level 0 and lets the ball land from its opening hop.
  void Start() {
    StartLevel(0);
    StepSeconds(1.5);
  }
  // Puts the ball beside and above the object's origin, then runs three steps so that physics can
  // report the contact.
  void Touch(const char* object, Vector2 offset = {0.3f, 1.f}) {
    const Vector3 at = MapObject(object)->transform()->position();
    PutBall({at.x + offset.x, at.y + offset.y});
    Step(3);
  }
  // Drops the ball into the fall-out zone and returns at the frame it is taken back.
  void FallAndComeBack() {
    // Remembered before the fall, because the loss of a life marks the moment the ball is taken
    // back.
    const int lives = flow->CurHeart;
    PutBall({10.f, -12.f});
    // The loss must come more than 1.9 s after the drop and within 2.5 s. A failed assertion
    // leaves this helper but not the test that called it.
    ASSERT_GT(SecondsUntil([&] { return flow->CurHeart < lives; }, 2.5), 1.9);
  }
};

// ---- checkpoints -----------------------------------------------------------------------------

TEST_F(LevelEndTest, TheBallComesBackAboveTheCheckpointReachedLast) {
  struct Case {
    const char* first;
    const char* second;
    float expectedX;
  };
  // CheckA stands at x = 4 and CheckB at x = 8. Running both orders shows that the last one
  // touched counts, not the one furthest along.
  const Case cases[] = {{"CheckA", "CheckB", 8.f}, {"CheckB", "CheckA", 4.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    // Rebuilds the level for each case. The framework has already called SetUp once and calls
    // TearDown once more at the end, so the pairs stay balanced.
    TearDown();
    SetUp();
    Start();
    Touch(c.first);
    Touch(c.second);
    StepSeconds(0.6);
    FallAndComeBack();
    // One fall costs one of the three lives.
    EXPECT_EQ(flow->CurHeart, 2);
    EXPECT_NEAR(BallAt().x, c.expectedX, 0.05f);
    EXPECT_NEAR(BallAt().y, 2.f, 0.1f) << "2 units above the flag's foot";
  }
}

TEST_F(LevelEndTest, ACheckpointSpinsOnItsFirstTouchAndThenStaysReached) {
  Start();
  CheckPoint* flag = MapObject("CheckA")->GetComponent<CheckPoint>();
  EXPECT_FALSE(flag->IsReached());
  Touch("CheckA");
  EXPECT_FALSE(flag->IsReached()) << "the reached look shows when the spin ends";
  // The return point is stored on contact, while the reached look still waits for the spin.
  EXPECT_NEAR(flow->CheckPoint.x, 4.f, 1e-4f);
  StepSeconds(0.2);
  const float midSpin = flag->flag->localEulerAngles().y;
  EXPECT_GT(midSpin, 0.f);
  EXPECT_LT(midSpin, 720.f);
  StepSeconds(0.4);
  EXPECT_TRUE(flag->IsReached());
  // Two full turns, and the angle is kept as 720 instead of wrapping to 0.
  EXPECT_NEAR(flag->flag->localEulerAngles().y, 720.f, 1e-3f);

  // Touching it again changes nothing, even after a later checkpoint took over.
  Touch("CheckB");
  StepSeconds(0.6);
  Touch("CheckA");
  EXPECT_NEAR(flow->CheckPoint.x, 8.f, 1e-4f);
}

// ---- revival -------------------------------------------------------------------------------

TEST_F(LevelEndTest, ARevivalBringsBackWhatWasSwitchedOffAndLeavesWhatStillPlays) {
  Start();
  GameObject* plank = MapObject("Plank");
  GameObject* lamp = MapObject("Lamp");
  Rigidbody2D* body = plank->GetComponent<Rigidbody2D>();
  // The plank broke and fell: switched off, dynamic, moving.
  body->SetBodyType(RigidbodyType2D::Dynamic);
  StepSeconds(0.3);
  plank->SetActive(false);
  // The lamp stays active and is only turned, from 15 to 80 degrees, so it tests the reset without
  // a switch-off.
  lamp->transform()->SetEulerAngles({0.f, 0.f, 80.f});

  FallAndComeBack();
  EXPECT_TRUE(plank->activeSelf());
  // The plank's starting place is (12, 5).
  EXPECT_NEAR(plank->transform()->position().x, 12.f, 1e-4f);
  EXPECT_NEAR(plank->transform()->position().y, 5.f, 1e-4f);
  EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_NEAR(lamp->transform()->eulerAngles().z, 15.f, 1e-3f) << "ResetWhenActive turns an active object back";

  // Still in play and not asked to reset: left where it is.
  ball->status = Ball::BallStatus::Active;
  StepSeconds(2.5);
  // The plank is active this time, and a revival restores the place of an object only if it was
  // switched off or asks for a reset.
  plank->transform()->SetPosition({13.f, 2.f, 0.f});
  FallAndComeBack();
  EXPECT_NEAR(plank->transform()->position().x, 13.f, 1e-4f);
}

TEST_F(LevelEndTest, ARevivedBodyDoesNotKeepTheSpeedOfItsFall) {
  Start();
  GameObject* plank = MapObject("Plank");
  Rigidbody2D* body = plank->GetComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Dynamic);
  StepSeconds(0.5);
  // Makes sure the plank really is falling, otherwise the check for leftover speed would prove
  // nothing.
  ASSERT_LT(body->velocity().y, -2.f);
  plank->SetActive(false);
  FallAndComeBack();
  // A leftover speed of 2 units per second would carry the plank a full unit in this time, far
  // beyond the tolerance of 0.001.
  StepSeconds(0.5);
  EXPECT_NEAR(plank->transform()->position().y, 5.f, 1e-3f) << "kinematic again, and at rest";
}

TEST_F(LevelEndTest, RestartWhenBallDIeOnlyTurnsAndReactivates) {
  Start();
  GameObject* post = GameObject::Create("Post", flow->CurMap->transform());
  post->transform()->SetPosition({3.f, 1.f, 0.f});
  post->transform()->SetEulerAngles({0.f, 0.f, 30.f});
  // Added while the post is turned by 30 degrees, which is the angle it returns to. The later pose
  // must not replace it.
  post->AddComponent<RestartWhenBallDIe>();
  post->transform()->SetPosition({9.f, 9.f, 0.f});
  post->transform()->SetEulerAngles({0.f, 0.f, 90.f});
  post->SetActive(false);
  // Sent directly, without a fall. The post is inactive by now, so its listener has to work while
  // it is switched off.
  EventDispatcher::Dispatch(EventStruct::ReLife{});
  EXPECT_TRUE(post->activeSelf());
  EXPECT_NEAR(post->transform()->eulerAngles().z, 30.f, 1e-3f);
  EXPECT_NEAR(post->transform()->position().x, 9.f, 1e-4f) << "its position is left alone";
  Destroy(post);
  // The destroyed post is given a step to go away before the listeners are counted.
  Step();
  EXPECT_EQ(EventDispatcher::ListenerCount<EventStruct::ReLife>(), 2u) << "only the plank and the lamp listen now";
}

// ---- the gate ------------------------------------------------------------------------------

TEST_F(LevelEndTest, TheGateOpensOnTheFirstTouchAndTheWinComesThreeSecondsAfterEnteringIt) {
  Start();
  GateCS* gate = flow->Gate();
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->IsOpen());
  EXPECT_TRUE(gate->col_Open->enabled());
  // At x = 18 the ball touches the opening area but is not yet in the finishing one, which it
  // enters at x = 20.
  PutBall({18.f, 0.5f});
  Step(3);
  EXPECT_TRUE(gate->IsOpen());
  // The opening area switches itself off, so the gate cannot be opened a second time.
  EXPECT_FALSE(gate->col_Open->enabled());
  StepSeconds(1.0);
  // Halfway through the swing, 70 / 2 = 35 degrees. The tolerance of 2 covers the three steps
  // already run.
  EXPECT_NEAR(gate->obj_Left->localEulerAngles().y, 35.f, 2.f) << "the doors swing open over 2 s";
  StepSeconds(1.1);
  EXPECT_NEAR(gate->obj_Right->localEulerAngles().y, -70.f, 1e-3f);
  EXPECT_EQ(flow->HomeType, TypeHome::Home);

  // Counting starts before the ball enters, so an early win event would show up in the check for
  // zero below.
  EventCounter<EventStruct::EventInGame> wins;
  PutBall({20.f, 0.5f});
  ASSERT_GT(SecondsUntil([&] { return ball->status == Ball::BallStatus::Win; }, 0.2), 0.0);
  StepSeconds(2.0);
  EXPECT_NEAR(ball->transform()->localScale().x, 1.f, 0.05f) << "the shrink starts after 2 s";
  // 2.5 s after entering, about the middle of the shrink that runs from 2 s to 3 s.
  StepSeconds(0.5);
  const float half = ball->transform()->localScale().x;
  EXPECT_GT(half, 0.05f);
  EXPECT_LT(half, 0.95f);
  EXPECT_EQ(wins.count, 0);
  const double rest = SecondsUntil([&] { return wins.count > 0; }, 1.0);
  // 2.5 s have passed, so 0.3 to 0.6 s more puts the win at about three seconds.
  EXPECT_GT(rest, 0.3);
  EXPECT_LT(rest, 0.6);
  EXPECT_EQ(wins.records[0].status, StatusInGame::WinGame);
  EXPECT_EQ(wins.records[0].Amount, 1);
  EXPECT_NEAR(ball->transform()->localScale().x, 0.f, 1e-4f);
  EXPECT_NEAR(BallAt().x, 20.f, 0.05f) << "drawn into the gate";
  EXPECT_EQ(flow->HomeType, TypeHome::Win);
  // Winning level 0 moves the saved progress of this theme on to level 1.
  EXPECT_EQ(data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level, 1);
}

TEST_F(LevelEndTest, ABossGateFadesInWithItsSprites) {
  Start();
  GateCS* gate = flow->Gate();
  // Hidden first, as a boss level leaves it, so the fade has to switch the gate on itself.
  gate->gameObject()->SetActive(false);
  gate->FadeInAppear();
  EXPECT_TRUE(gate->gameObject()->activeSelf());
  ASSERT_FALSE(gate->sprites.empty());
  // Transparent at once, before any step, so the gate does not flash at full strength.
  EXPECT_EQ(gate->sprites[0]->color.a, 0.f);
  StepSeconds(0.2);
  // Half visible after 0.2 s means a fade of about 0.4 s; the check at 0.45 s finds it finished.
  EXPECT_NEAR(gate->sprites[1]->color.a, 0.5f, 0.05f);
  StepSeconds(0.25);
  for (const Ref<SpriteRenderer>& s : gate->sprites) EXPECT_EQ(s->color, Color::white());
}

// ---- the landing sensor ----------------------------------------------------------------------

TEST_F(LevelEndTest, TheSensorKeepsTheEntryVelocityForHalfASecondOfRealTime) {
  GameObject* body = GameObject::Create("Falling");
  body->transform()->SetPosition({0.f, 3.f, 0.f});
  auto* rb = body->AddComponent<Rigidbody2D>();
  // Without gravity the body keeps its -6 until it meets the sensor, so the expected value is
  // exact.
  rb->SetGravityScale(0.f);
  body->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  GameObject* zone = GameObject::Create("Zone");
  auto* sensorBox = zone->AddComponent<BoxCollider2D>();
  sensorBox->SetSize({4.f, 1.f});
  sensorBox->SetIsTrigger(true);
  auto* sensor = zone->AddComponent<TrigerMeasureBefor>();
  sensor->rigi2D = rb;
  rb->SetVelocity({1.f, -6.f});
  // The circle's lower edge starts at 2.5 and the zone's top is at 0.5, so 2 units at speed 6 take
  // about a third of a second.
  ASSERT_GT(SecondsUntil([&] { return sensor->Velocity.y != 0.f; }, 1.0), 0.0);
  EXPECT_NEAR(sensor->Velocity.y, -6.f, 1e-3f);
  // Stopping the body shows that the sensor holds the velocity from the moment of entry, not the
  // current one.
  rb->SetVelocity(Vector2::zero());
  // With game time frozen, the value can run out only if the sensor counts real time.
  Time::SetTimeScale(0.f);
  StepSeconds(0.4);
  EXPECT_NEAR(sensor->Velocity.y, -6.f, 1e-3f);
  // 0.6 s in total, past the half second, so the stored velocity is back to zero.
  StepSeconds(0.2);
  EXPECT_EQ(sensor->Velocity, Vector2::zero());
}

}  // namespace

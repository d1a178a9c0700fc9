// The deep-forest bosses in a running level: the Glowbug's touches by status, its one
// ground search, its sweep kept on the ball's side, its crash and the stomp that sends it
// up again; the Old Stump's pinecone row and rains, the pinecones and the thorn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ball/BallMove.h"
#include "enemies/Boss4.h"
#include "enemies/Boss5.h"
#include "enemies/Boss5Bullet.h"
#include "enemies/Boss5Stick.h"
#include "enemies/BossAttack4.h"
#include "enemies/BossAttack5.h"
#include "engine/core/Trace.h"
#include "engine/physics/Rigidbody2D.h"
#include "core/ILaserBeam.h"
#include "mechanisms/Laser.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using Status = EnemyBase::EnemyStatus;

// The boss's moves as the trace reports them ("hover", "sweep", "dive", "crash", "climb",
// "rain"), with where they go.
struct Move {
  std::string move;
  float x = 0.f;
  float y = 0.f;
  // Like the other fields it falls back to a default when the trace leaves it out, so a zero can
  // also mean that the move does not report it.
  int warnings = 0;
};

// The test level's ground top is y = 0 from x = -20 to 40.
class Boss45Test : public leveltest::LevelFixture {
 protected:
  // The sink goes in last, after the level has started and run for half a second, so `moves` holds
  // what the test itself brings about.
  void SetUp() override {
    LevelFixture::SetUp();
    StartLevel(0);
    leveltest::StepSeconds(0.5);
    Trace::SetSink([this](std::string_view kind, const nlohmann::ordered_json& data) {
      // Other kinds of trace also arrive here and are dropped.
      if (kind != "boss") return;
      moves.push_back({data.value("move", ""), data.value("x", 0.f), data.value("y", 0.f), data.value("warnings", 0)});
    });
  }
  // The sink's lambda holds `this`, so it is taken out before the level is torn down: a trace sent
  // during or after that must not reach a fixture on its way out.
  void TearDown() override {
    Trace::SetSink(nullptr);
    LevelFixture::TearDown();
  }

  // Parents the loaded objects to the current map. A load error is recorded as a failed
  // expectation and the root is returned as it is, so callers check it for null.
  GameObject* Load(const std::string& text) {
    LoadResult loaded = ContentLoader::LoadText(text, "boss fixture", flow->CurMap->transform());
    EXPECT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
    return loaded.root;
  }
  // The Glowbug at `at` with its attack's fields changed.
  Boss4* Glowbug(Vector2 at, const std::string& attack = "") {
    // The text in `attack` is spliced in after the component's type, with the comma added here.
    // Passing "flyHeight": 5.5 gives a BossAttack4 entry holding the type and that one field; an
    // empty text leaves the type alone.
    GameObject* go = Load(R"({ "name": "Boss", "prefab": "bosses/boss4", "position": [)" + std::to_string(at.x) + ", " +
                          std::to_string(at.y) + R"(], "components": [ { "type": "BossAttack4" )" +
                          (attack.empty() ? "" : ", " + attack) + " } ] }");
    return go ? go->GetComponent<Boss4>() : nullptr;
  }
  int Count(const std::string& move) const {
    int n = 0;
    for (const Move& m : moves) n += m.move == move ? 1 : 0;
    return n;
  }
  // Searches from the newest move back and gives null if there was none. The pointer leads into
  // `moves`, which the sink appends to, so it must be used before the level is stepped again.
  const Move* Last(const std::string& move) const {
    for (auto it = moves.rbegin(); it != moves.rend(); ++it)
      if (it->move == move) return &*it;
    return nullptr;
  }
  // Without gravity the ball keeps the exact velocity it was given, which lets a test compare the
  // velocity after a touch with the one before. The gravity scale stays at zero afterwards.
  void HoldBall(Vector2 at, Vector2 velocity = Vector2::zero()) {
    PutBall(at);
    ball->Body()->SetGravityScale(0.f);
    ball->Body()->SetVelocity(velocity);
  }
  // Undoes a hurt: both the status and the hearts go back, so that the next touch is judged like
  // the first.
  void FreshBall() {
    ball->status = Ball::BallStatus::Active;
    flow->CurHeart = 3;
  }
  // The speed one fixed step of the boss's force gives the ball, force times step over mass. A
  // force of 500 for 0.02 s on a mass of 1 would give 10.
  float Knock(const EnemyBase& e) const { return e.forceBall * Time::fixedDeltaTime() / ball->Body()->mass(); }

  // In the order they were reported. It is not emptied during a test, so Count covers everything
  // since SetUp.
  std::vector<Move> moves;
};

TEST_F(Boss45Test, TheGlowbugIsHurtOnlyByAFallingStompWhileStunnedAndHarmlessOnlyComingInOrStunned) {
  // A ball on top is judged by its vertical speed as well: 1 upward for rising, 3 downward for
  // falling. The side touch is made at rest.
  enum class Touch { Side, TopRising, TopFalling };
  struct Case {
    Status status;
    bool hurtsOnSide;  // side, and a ball resting or rising on top
  };
  for (const Case c : {Case{Status::Hello, false}, Case{Status::Attack, true}, Case{Status::Block, false},
                       Case{Status::Hit, true}, Case{Status::Die, true}}) {
    HoldBall({-10.f, 3.f});  // out of the way while the boss is made
    Boss4* boss = Glowbug({6.f, 3.f});
    ASSERT_NE(boss, nullptr);
    BossAttack4* attack = boss->Attack4();
    ASSERT_NE(attack, nullptr);
    attack->isDetectGround = true;  // it hangs where it is put
    // After two steps in which the boss comes to life, StopAll ends its attack cycle, so that
    // nothing but the touches changes the status set below.
    leveltest::Step(2);
    attack->StopAll();
    // The stomp last: it changes the status.
    for (const Touch touch : {Touch::Side, Touch::TopRising, Touch::TopFalling}) {
      SCOPED_TRACE("status " + std::to_string(static_cast<int>(c.status)) + " / touch " + std::to_string(static_cast<int>(touch)));
      FreshBall();
      boss->status = c.status;
      boss->curHeart = 3;
      // The side spot is 1.7 to the right at the boss's own height; the top spot is 1.6 above it
      // and 0.2 off centre, so a sideways push would show in the x velocity.
      const Vector2 at = touch == Touch::Side ? Vector2{7.7f, 3.f} : Vector2{6.2f, 4.6f};
      const Vector2 velocity = touch == Touch::TopFalling ? Vector2{0.f, -3.f} : touch == Touch::TopRising ? Vector2{0.f, 1.f} : Vector2::zero();
      HoldBall(at, velocity);
      boss->CollisionBall(ball);
      // A falling ball has two outcomes: on a stunned boss it takes a heart, on one in any other
      // listed status nothing happens to either. The table's flag therefore applies to the side
      // and rising touches alone.
      const bool stomped = touch == Touch::TopFalling && c.status == Status::Block;
      const bool hurt = touch != Touch::TopFalling && c.hurtsOnSide;
      EXPECT_EQ(flow->CurHeart, hurt ? 2 : 3);
      EXPECT_EQ(boss->CurHeat(), stomped ? 2 : 3);
      EXPECT_NEAR(ball->Body()->velocity().x, 0.f, 1e-5f) << "never pushed sideways";
      // The ball must keep the velocity it came with: a rising one stays at 1, and a falling one
      // stays at -3 unless the boss is stunned, where it becomes -3 plus the knock.
      EXPECT_NEAR(ball->Body()->velocity().y, velocity.y + (stomped ? Knock(*boss) : 0.f), 1e-3f)
          << "only the stomp that hurts springs the ball up";
      if (stomped) {
        EXPECT_EQ(boss->status, Status::Hit);
      }
      // Separates this touch from the next one, since two reports within one step can count as a
      // single stomp.
      leveltest::Step();
    }
    Destroy(boss->gameObject());
    leveltest::Step();
  }
}

// No step runs between the two reports. After the first the status is Hit and the ball is moving
// up, a touch that costs a heart in the test above, so the boss has to recognise the second report
// as part of the same stomp.
TEST_F(Boss45Test, TheBallAndTheAttackZoneReportingOneStompInOneStepCountOnce) {
  Boss4* boss = Glowbug({6.f, 3.f});
  ASSERT_NE(boss, nullptr);
  boss->Attack4()->isDetectGround = true;
  leveltest::Step();
  boss->Attack4()->StopAll();
  boss->status = Status::Block;
  HoldBall({6.2f, 4.6f}, {0.f, -3.f});
  boss->CollisionBall(ball);
  boss->CollisionBall(ball);  // the ball, now springing up, reported again in the same step
  EXPECT_EQ(boss->CurHeat(), 2);
  EXPECT_EQ(flow->CurHeart, 3) << "the second report of the stomp is not a touch of a hurt boss";
}

TEST_F(Boss45Test, SeveralGroundBodiesUnderTheGlowbugStartItsCycleOnce) {
  // Two ledges and the ground floor all inside the search ray's reach.
  for (const char* ledge : {R"({ "name": "Ledge1", "tag": "Ground", "position": [6, 2], "components": [ { "type": "BoxCollider2D", "size": [0.4, 0.2] } ] })",
                            R"({ "name": "Ledge2", "tag": "Ground", "position": [6, 1], "components": [ { "type": "BoxCollider2D", "size": [0.4, 0.2] } ] })"})
    ASSERT_NE(Load(ledge), nullptr);
  // Seen from y = 5, the ledge tops at 2.1 and 1.1 and the ground at 0 lie 2.9, 3.9 and 5 below,
  // all within the 5.5 of flyHeight. The long timeAttack1 keeps the sweep going until the last
  // check, so that no dive alters the height.
  Boss4* boss = Glowbug({6.f, 5.f}, R"("flyHeight": 5.5, "timeMoveStart": 0.4, "timeAttack1": 3)");
  ASSERT_NE(boss, nullptr);
  BossAttack4* attack = boss->Attack4();
  // One second from finding the ground to the sweep, then timeMoveStart, then half a second to
  // spare in which a second cycle would show itself.
  leveltest::StepSeconds(1.0 + 0.4 + 0.5);
  EXPECT_TRUE(attack->isDetectGround);
  EXPECT_EQ(Count("hover"), 1);
  EXPECT_EQ(Count("sweep"), 1) << "one sweep, 1 s after the ground was found";
  EXPECT_FLOAT_EQ(attack->flyPoint.y, 5.f) << "the hover point is where the ground was first seen";
  // Brings the total to 3.4 s, still inside a sweep that began after about 1 s and lasts 3 s.
  leveltest::StepSeconds(1.5);
  EXPECT_EQ(Count("hover"), 1);
  EXPECT_EQ(Count("sweep"), 1);
  EXPECT_NEAR(boss->transform()->position().y, 5.f, 1e-3f) << "no descent once the ground is found";
}

TEST_F(Boss45Test, TheGlowbugSweepsToTheBallsSideCrashesAndAStompSendsItUp) {
  // An arena off the middle of the world: its ends at -4 and 20, the sweep stopping 2 short.
  Boss4* boss = Glowbug({6.f, 8.f}, R"("maxPointLeft": [-4, 0], "maxPointRight": [20, 0], "marginLeftAndRight": 2,
      "flyHeight": 4.6, "timeMoveToFlyPoint": 3, "timeMoveStart": 0.5, "timeAttack1": 1, "timeWaitAttack1To2": 0.3,
      "timeAttack2": 0.3, "speedAttack2": 12, "timeBlock": 3)");
  ASSERT_NE(boss, nullptr);
  BossAttack4* attack = boss->Attack4();
  ILaserBeam* laser = attack->laser.Get();
  ASSERT_NE(laser, nullptr);
  EXPECT_FALSE(laser->IsBeamOn()) << "dark until the first sweep";
  // Left of the boss at x = 6, so that the first sweep end is picked on the left.
  PutBall({2.f, 0.5f});
  // The time waited is above zero when the condition was met, so this comparison is what reports a
  // timeout, here and in the waits below.
  ASSERT_GT(leveltest::SecondsUntil([&] { return Count("hover") > 0; }, 5.0), 0.0) << "it sinks and finds the ground";
  EXPECT_NEAR(attack->flyPoint.y, 4.6f, 0.3f);
  // The left end at -4 plus the margin of 2.
  EXPECT_FLOAT_EQ(attack->CurPoint.x, -2.f) << "the ball was left of it: 2 inside the left end";
  EXPECT_EQ(boss->status, Status::Hello);
  // The ball runs round to the right before the sweep: the end keeps the ball's sign.
  PutBall({12.f, 0.5f});
  ASSERT_GT(leveltest::SecondsUntil([&] { return Count("sweep") > 0; }, 2.0), 0.0);
  // The end chosen earlier was -2. With the ball now at 12 its sign is flipped, which gives 2, and
  // not 18, the right end less the margin.
  EXPECT_FLOAT_EQ(Last("sweep")->x, 2.f) << "mirrored through x = 0 to the ball's side";
  // The sweep is traced as it sets off; the status and the beam are looked at one step later.
  leveltest::Step();
  EXPECT_EQ(boss->status, Status::Attack);
  EXPECT_TRUE(laser->IsBeamOn());
  // A laser burns once while it is lit; lit again for a later sweep, it can burn again.
  Laser* beam = dynamic_cast<Laser*>(laser);
  ASSERT_NE(beam, nullptr);
  // Puts the laser in the state it has after a burn, without needing the ball to walk into the
  // beam.
  beam->CanDame = false;
  laser->SetBeam(true);
  EXPECT_FALSE(beam->CanDame) << "still the same sweep";
  // It takes the change from dark to lit to arm the beam again; the call above, on a beam already
  // lit, left it spent.
  laser->SetBeam(false);
  laser->SetBeam(true);
  EXPECT_TRUE(beam->CanDame) << "a new sweep";
  // The sweep's 1 s and the wait of 0.3 s fit well within this limit.
  ASSERT_GT(leveltest::SecondsUntil([&] { return Count("dive") > 0; }, 2.5), 0.0);
  EXPECT_FALSE(laser->IsBeamOn()) << "dark again for the dive";
  EXPECT_NEAR(boss->transform()->position().x, 2.f, 0.05f);
  ASSERT_GT(leveltest::SecondsUntil([&] { return boss->status == Status::Block; }, 2.0), 0.0) << "it crashes";
  // Takes the ball well away, so that the next half second shows how the boss lies without a touch
  // moving it. The three steps let it settle before its place is noted.
  PutBall({-10.f, 0.5f});
  leveltest::Step(3);
  const Vector2 down = boss->transform()->position().xy();
  leveltest::StepSeconds(0.5);
  EXPECT_NEAR(boss->transform()->position().x, down.x, 0.05f) << "it lies where it crashed";
  EXPECT_LT(down.y, 1.3f);

  // A ball falling onto the stunned boss hurts it; half a second later it takes off.
  FreshBall();
  // Dropped from 2.2 above the boss and moving down already, this ball meets it through the
  // physics, and not by a direct call of CollisionBall as in the touch tests.
  PutBall({down.x + 0.2f, down.y + 2.2f});
  ball->Body()->SetVelocity({0.f, -4.f});
  ASSERT_GT(leveltest::SecondsUntil([&] { return boss->CurHeat() < 3; }, 1.0), 0.0);
  EXPECT_EQ(boss->status, Status::Hit);
  EXPECT_EQ(flow->CurHeart, 3);
  // Measured from the hit. The stun alone would last 3 s from the crash, so a boss that waited for
  // its end would miss the limit of 1 s.
  const double up = leveltest::SecondsUntil([&] { return boss->status == Status::Attack; }, 1.0);
  EXPECT_NEAR(up, Boss4::kTakeOffAfterHit, 0.05) << "it takes off without waiting for the stun's end";
  ASSERT_EQ(Count("climb"), 1);
  const float ballX = BallAt().x;
  // The climb aims half a unit short of the ball, on the boss's own side: a boss at 2 and a ball
  // at 3 give 2.5. The ball's place is read after the climb began, and the tolerance covers its
  // drift since.
  EXPECT_NEAR(Last("climb")->x, ballX < down.x ? ballX + 0.5f : ballX - 0.5f, 0.3f) << "above the ball";
  EXPECT_NEAR(Last("climb")->y, attack->flyPoint.y, 1e-4f);
  // Longer than the 3 s stun, so the moment it would have ended falls inside this wait.
  leveltest::StepSeconds(3.5);
  EXPECT_EQ(Count("climb"), 1) << "the cancelled stun's end does not climb again";
}

TEST_F(Boss45Test, TheDiveHoldsItsCourseThroughTheBallAndTheClimbKeepsOffTheCliffs) {
  Boss4* boss = Glowbug({6.f, 4.6f}, R"("maxPointLeft": [-4, 0], "maxPointRight": [16, 0], "marginLeftAndRight": 3,
      "speedAttack2": 9, "timeBlock": 0.5, "timeMoveStart": 0.4)");
  ASSERT_NE(boss, nullptr);
  BossAttack4* attack = boss->Attack4();
  // Marking the ground as found and giving the hover point by hand skips the search and the sweep;
  // the climb still needs that point for its height.
  attack->isDetectGround = true;
  attack->flyPoint = {6.f, 4.6f};
  leveltest::Step();
  // The ball stands right under the dive.
  PutBall({6.f, 0.5f});
  leveltest::Step();
  // Starts the dive directly. From 4.6 up it takes about half a second at speed 9, well inside the
  // limit below.
  attack->AttackBall2();
  ASSERT_GT(leveltest::SecondsUntil([&] { return boss->status == Status::Block; }, 1.5), 0.0)
      << "the ball in the way does not turn the dive aside: it reaches the ground";
  EXPECT_NEAR(boss->transform()->position().x, 6.4f, 1.f) << "near where it aimed (the squeezed ball shoves it a little)";
  EXPECT_EQ(flow->CurHeart, 2) << "the dive hits the ball on its way down";
  // The ball hides against the right end: the climb stops 3 short of it, as the sweep does.
  PutBall({15.5f, 0.5f});
  // The stun is cut to 0.5 s for this boss, so the climb that follows it comes within a second.
  ASSERT_GT(leveltest::SecondsUntil([&] { return Count("climb") > 0; }, 1.0), 0.0);
  // Half a unit short of the ball would be 15; the right end at 16 less the margin of 3 holds it
  // at 13.
  EXPECT_FLOAT_EQ(Last("climb")->x, 13.f);
  leveltest::StepSeconds(1.2);
  EXPECT_NEAR(boss->transform()->position().x, 13.f, 0.05f);
  EXPECT_EQ(boss->status, Status::Attack) << "up in the air, not stunned against a cliff";
}

// Builds on the other fixture for its level, its trace of moves and its ball helpers, and adds a
// stump with a row that each test sizes for itself.
class Boss5Test : public Boss45Test {
 protected:
  // The Old Stump at x = 12 and a pinecone row from (-10, `height`) to (-2, `height`).
  BossAttack5* Stump(int maxBullet, int numberOfRange, float height = 2.f) {
    // The markers and the boss are loaded as one text because the attack names its `start` and
    // `end` by object name. The component entry sits on top of the prefab and changes just the
    // four fields given.
    GameObject* arena = Load(R"({ "name": "Arena", "children": [
        { "name": "RainStart", "position": [-10, )" + std::to_string(height) + R"(] },
        { "name": "RainEnd", "position": [-2, )" + std::to_string(height) + R"(] },
        { "name": "Boss", "prefab": "bosses/boss5", "position": [12, 1.15], "components": [
          { "type": "BossAttack5", "start": "RainStart", "end": "RainEnd", "maxBullet": )" + std::to_string(maxBullet) +
                              R"(, "numberOfRange": )" + std::to_string(numberOfRange) + R"( } ] } ] })");
    if (!arena) return nullptr;
    // Each call points `stump` at the newest boss. The step after it gives the attack time to lay
    // out its row before a test reads the lists.
    stump = arena->transform()->Find("Boss")->gameObject()->GetComponent<Boss5>();
    leveltest::Step();
    return stump->GetComponent<BossAttack5>();
  }
  // A list entry whose object is gone counts as not active.
  static int Active(const std::vector<Ref<GameObject>>& list) {
    int n = 0;
    for (const Ref<GameObject>& o : list) n += o && o->activeSelf() ? 1 : 0;
    return n;
  }
  // The level owns it, so it must not be used once its arena has been destroyed.
  Boss5* stump = nullptr;
};

TEST_F(Boss5Test, TheDropRowPairsWarningsOverPinecones) {
  struct Case {
    int maxBullet, warnings, bullets;
  };
  // One warning serves two pinecones, and an odd row is rounded up to whole pairs: 7 gives 4
  // warnings and 8 pinecones.
  for (const Case c : {Case{6, 3, 6}, Case{7, 4, 8}, Case{2, 1, 2}}) {
    SCOPED_TRACE("maxBullet " + std::to_string(c.maxBullet));
    BossAttack5* rain = Stump(c.maxBullet, 100);
    ASSERT_NE(rain, nullptr);
    ASSERT_EQ(rain->warningList.size(), static_cast<size_t>(c.warnings));
    ASSERT_EQ(rain->bulletList.size(), static_cast<size_t>(c.bullets));
    // The row spans 8 units with maxBullet - 1 gaps. For 6 the step is 1.6, so the first pinecones
    // of the three pairs hang at -10, -6.8 and -3.6.
    const float step = 8.f / static_cast<float>(c.maxBullet - 1);
    for (size_t k = 0; k < rain->warningList.size(); ++k) {
      const Vector3 w = rain->warningList[k]->transform()->position();
      // Warning k belongs to pinecones 2k and 2k + 1, and the rains below rely on the same
      // pairing.
      const Vector3 a = rain->bulletList[2 * k]->transform()->position();
      const Vector3 b = rain->bulletList[2 * k + 1]->transform()->position();
      EXPECT_NEAR(a.x, -10.f + step * static_cast<float>(2 * k), 1e-4f);
      EXPECT_NEAR(w.x, (a.x + b.x) / 2.f, 1e-4f) << "warning " << k << " midway over its pair";
      EXPECT_NEAR(w.y, 2.f, 1e-4f);
      EXPECT_NEAR(a.y, 4.f, 1e-4f) << "pinecones hang at twice the row's height";
      EXPECT_FALSE(rain->warningList[k]->activeSelf());
      EXPECT_FALSE(rain->bulletList[2 * k]->activeSelf());
      EXPECT_EQ(rain->warningList[k]->transform()->parent(), rain->transform()->parent()) << "they belong to the level";
    }
    // The warnings and pinecones hang under the arena and not under the boss, so the arena as a
    // whole is destroyed before the next row is laid.
    Destroy(rain->transform()->parent()->gameObject());
    leveltest::Step();
  }
}

TEST_F(Boss5Test, ARainDropsThePairsOfLitWarningsAndAnOddRowLosesItsLastPair) {
  struct Case {
    int maxBullet, numberOfRange, lit, dropped;
  };
  // At numberOfRange 100 every warning lights and at 0 none does, so chance plays no part. With 7,
  // all four warnings light but 6 pinecones fall, because the row has by then been lowered to 6.
  for (const Case c : {Case{6, 100, 3, 6}, Case{6, 0, 0, 0}, Case{7, 100, 4, 6}, Case{7, 0, 0, 0}}) {
    SCOPED_TRACE("maxBullet " + std::to_string(c.maxBullet) + ", numberOfRange " + std::to_string(c.numberOfRange));
    BossAttack5* rain = Stump(c.maxBullet, c.numberOfRange);
    ASSERT_NE(rain, nullptr);
    rain->fireBullet();
    EXPECT_EQ(Active(rain->warningList), c.lit);
    // Whole-number division drops the odd one: 7 / 2 is 3, and twice that is 6.
    EXPECT_EQ(rain->maxBullet, c.maxBullet / 2 * 2) << "an odd row is lowered by one, for good";
    EXPECT_EQ(Active(rain->bulletList), 0) << "nothing falls during the warning";
    // Stops 0.1 s short of the drop; the next wait of 0.15 s ends 0.05 s past it, too soon for a
    // pinecone to have landed and gone out.
    leveltest::StepSeconds(BossAttack5::kWarningSeconds - 0.1);
    EXPECT_EQ(Active(rain->bulletList), 0);
    leveltest::StepSeconds(0.15);
    EXPECT_EQ(Active(rain->bulletList), c.dropped);
    EXPECT_EQ(Active(rain->warningList), 0) << "the warnings go out at the drop";
    // These two are the pair under the fourth warning, which was lit all the same.
    if (c.maxBullet == 7 && c.numberOfRange == 100) {
      EXPECT_FALSE(rain->bulletList[6]->activeSelf());
      EXPECT_FALSE(rain->bulletList[7]->activeSelf());
    }
    Destroy(rain->transform()->parent()->gameObject());
    leveltest::Step();
  }
}

TEST_F(Boss5Test, ALandedPineconeFallsAgainOnlyWhenALaterRainLightsItsWarning) {
  BossAttack5* rain = Stump(6, 100);
  ASSERT_NE(rain, nullptr);
  // The ball stands under the first pinecone.
  PutBall({-10.f, 0.5f});
  rain->fireBullet();
  leveltest::StepSeconds(BossAttack5::kWarningSeconds + 1.5);
  EXPECT_EQ(Active(rain->bulletList), 0) << "each went out on its first touch";
  EXPECT_EQ(flow->CurHeart, 2) << "the one over the ball hurt it once";
  // Pinecone 3 is used because it is not the one over the ball, so it fell all the way. Its place
  // can be read although it is no longer active.
  EXPECT_LT(rain->bulletList[3]->transform()->position().y, 1.f) << "it lies where it landed";

  // With no warning lit, this rain shows the two halves of the work apart: the pinecones are
  // lifted back to their height, but none is let go.
  rain->numberOfRange = 0;
  rain->fireBullet();
  leveltest::StepSeconds(BossAttack5::kWarningSeconds + 0.1);
  EXPECT_EQ(Active(rain->bulletList), 0) << "no warning lit: nothing falls";
  EXPECT_NEAR(rain->bulletList[3]->transform()->position().y, 4.f, 1e-3f) << "back up at its height, waiting";

  rain->numberOfRange = 100;
  rain->fireBullet();
  // A mere 0.05 s after the drop the pinecones have hardly moved, so a height above 3.5 shows that
  // they started from 4 and not from the ground.
  leveltest::StepSeconds(BossAttack5::kWarningSeconds + 0.05);
  EXPECT_EQ(Active(rain->bulletList), 6);
  EXPECT_GT(rain->bulletList[3]->transform()->position().y, 3.5f) << "it falls from the top again";
}

TEST_F(Boss5Test, TheStumpLeapsAtABoundAndItsLandingStartsTheRainAndTheStun) {
  ASSERT_NE(Load(R"({ "name": "Edge", "tag": "Bound", "position": [17, 3], "components": [ { "type": "BoxCollider2D", "size": [0.3, 6] } ] })"),
            nullptr);
  BossAttack5* rain = Stump(6, 100);
  ASSERT_NE(rain, nullptr);
  // Sends the stump right, toward the bound at 17. It starts at 12, and the positive speed set
  // once it walks points the same way.
  stump->EnemyMove()->moveLeft = false;
  // Beyond the left end of the row, which runs from -10 to -2, and far from the stump, so neither
  // can cost the ball a heart.
  PutBall({-15.f, 0.5f});
  ASSERT_GT(leveltest::SecondsUntil([&] { return stump->status == Status::Normal; }, 5.0), 0.0) << "landed and waited";
  stump->EnemyMove()->curSpeed = stump->EnemyMove()->speed;
  ASSERT_GT(leveltest::SecondsUntil([&] { return stump->status == Status::Attack; }, 6.0), 0.0) << "turned at the bound";
  ASSERT_GT(leveltest::SecondsUntil([&] { return stump->status == Status::Block; }, 4.0), 0.0)
      << "the leap lands hard enough to strike";
  EXPECT_EQ(Count("rain"), 1);
  // The three warnings of a row of six are still lit, as the strike has only just begun.
  EXPECT_EQ(Active(rain->warningList), 3);
  EXPECT_EQ(flow->CurHeart, 3) << "the ball was far away";
  // A stomp while it is stunned.
  const Vector3 at = stump->transform()->position();
  // A real fall onto the stump, so the stomp comes from the contact itself.
  PutBall({at.x, at.y + 2.f});
  ball->Body()->SetVelocity({0.f, -3.f});
  ASSERT_GT(leveltest::SecondsUntil([&] { return stump->CurHeat() < 3; }, 1.0), 0.0);
  EXPECT_EQ(stump->status, Status::Hit);
}

TEST_F(Boss45Test, AThornStabsUpHurtsTheBallAndSinksAway) {
  // The thorn rests 1.9 below the ground's top at y = 0 and comes out just above it, where the
  // ball is waiting.
  GameObject* go = Load(R"({ "name": "Thorn", "prefab": "bosses/boss5_thorn", "position": [3, -1.9] })");
  ASSERT_NE(go, nullptr);
  Boss5Stick* thorn = go->GetComponent<Boss5Stick>();
  ASSERT_NE(thorn, nullptr);
  EXPECT_FALSE(go->activeSelf()) << "hidden until it stabs";
  PutBall({3.f, 0.5f});
  leveltest::Step(5);
  thorn->Move();
  EXPECT_TRUE(go->activeSelf());
  EXPECT_FLOAT_EQ(thorn->posTarget.y, thorn->posRoot.y + Boss5Stick::kRiseHeight);
  leveltest::StepSeconds(Boss5Stick::kRiseSeconds + 0.05);
  EXPECT_NEAR(go->transform()->position().y, 0.1f, 0.15f) << "out at its full height";
  EXPECT_EQ(flow->CurHeart, 2) << "the ball over it is stabbed";
  // The 0.05 s left over from the wait before carries this one past the end of the sinking.
  leveltest::StepSeconds(Boss5Stick::kSinkSeconds);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_NEAR(go->transform()->position().y, -1.9f, 1e-3f) << "back where it rests";
}

}  // namespace

/*
 * Puts hazards, launchers, bounce pads and pickups into a running test level and checks what they
 * do to the ball, its hearts and the physics bodies. The fixture starts the level, a test loads a
 * JSON fixture under the current map and places or parks the ball, and frames are then advanced
 * before the state is read. The laser and gun fixtures build on the same one and add their own
 * device. Hearts, ball position and time scale carry over within a test, so the looping tests put
 * back what the next pass depends on. The last test needs no level: it feeds bad fields to the
 * content loader and reads its errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "mechanisms/AddForceAuto.h"
#include "core/AnimationController.h"
#include "mechanisms/BulletCS.h"
#include "mechanisms/CoinCS.h"
#include "mechanisms/CageCS.h"
#include "mechanisms/DropItem.h"
#include "mechanisms/GunCS.h"
#include "mechanisms/Laser.h"
#include "mechanisms/LaserItem.h"
#include "mechanisms/MushRoom.h"
#include "mechanisms/MushroomCS.h"
#include "mechanisms/SawCS.h"
#include "mechanisms/Sawblade.h"
#include "mechanisms/SpawnerCoin.h"
#include "mechanisms/Spear.h"
#include "mechanisms/SpearCS.h"
#include "mechanisms/stamping.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using leveltest::SecondsUntil;
using leveltest::Step;
using leveltest::StepSeconds;

// Level 1 of the test levels: flat ground (top at y = 0) from x = -30 to 30, the ball at
// x = -5. Each test adds its hazards to the level's map from a small JSON fixture.
class HazardsTest : public leveltest::LevelFixture {
 protected:
  // The level has to be started before a test calls Load, which hangs its fixture on flow->CurMap.
  // The second of play lets the level settle before hazards are added.
  void SetUp() override {
    LevelFixture::SetUp();
    StartLevel(1);
    StepSeconds(1.0);
  }

  // Builds the fixture as a child of the current map, so the positions in the JSON are the map's
  // local ones. Content errors are reported without ending the test, and the root is returned
  // either way.
  GameObject* Load(const std::string& json) {
    LoadResult loaded = ContentLoader::LoadText(json, "hazard fixture", flow->CurMap->transform());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    return loaded.root;
  }
  // Holds the ball in the air, out of everything's way.
  void ParkBall() {
    // Without gravity the ball hovers where it is put. The scale stays at zero after this call, so
    // a test that wants the ball to rest on the ground afterwards has to set it back to 1.
    PutBall({-20.f, 6.f});
    ball->Body()->SetGravityScale(0.f);
  }
};

// ---- spears and saws --------------------------------------------------------------------

TEST_F(HazardsTest, ABallRestingOnASpearLosesAHeartEachTimeItsProtectionEnds) {
  Load(R"({ "name": "Spikes", "prefab": "spikes", "position": [0, 0] })");
  PutBall({0.f, 1.2f});
  // SecondsUntil is read here and below as the time it took for the condition to come true; a
  // result that is not above zero counts as not having happened within the limit.
  ASSERT_GT(SecondsUntil([&] { return flow->CurHeart == 2; }, 1.0), 0.0) << "a heart when the touch begins";
  EXPECT_EQ(ball->status, Ball::BallStatus::Protect);
  // Stops just short of the 2 s of protection, so the second heart must go between 1.8 s and about
  // 2.1 s after the first.
  StepSeconds(1.8);
  EXPECT_EQ(flow->CurHeart, 2) << "none while protected";
  const double next = SecondsUntil([&] { return flow->CurHeart == 1; }, 1.0);
  ASSERT_GT(next, 0.0) << "still touching when the protection ends";
  EXPECT_LT(next, 0.3) << "at the first physics step after the protection";
}

TEST_F(HazardsTest, SpearsAndSawsHurtOnTouchAndOnlySomeGoOnHurting) {
  struct Case {
    const char* component;
    const char* fields;
    int heartsAfterThreeSeconds;
  };
  // Each rests under the ball for 3 s: the first touch costs a heart, and the ones that
  // watch the lasting touch take another when the 2 s of protection are over.
  const std::vector<Case> cases = {{"Spear", "", 1},
                                   {"Spear", R"(, "hurtWhileTouching": false)", 2},
                                   {"SawCS", "", 1},
                                   {"Sawblade", R"(, "endPoint": ".")", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + c.fields);
    // The pass before left one or two hearts and a ball on the hazard, so both are reset before
    // the next hazard is loaded.
    flow->CurHeart = 3;
    ball->Relife({-20.f, 0.6f, 0.f});
    Step();
    // Centre -0.2 and height 0.4 put the top of the box at y = 0, level with the ground, so the
    // ball comes to rest on the hazard after a short drop.
    GameObject* hazard = Load(std::string(R"({ "name": "Hazard", "position": [0, -0.2], "components": [
        { "type": "BoxCollider2D", "size": [3, 0.4] }, { "type": ")") + c.component + "\"" + c.fields + " } ] }");
    PutBall({0.f, 0.7f});
    // Three seconds hold one end of protection but not two: a lasting hazard takes hearts at about
    // 0 s and 2 s (3 to 1), and the next would be due at about 4 s. One that acts on the first
    // touch leaves 2.
    StepSeconds(3.0);
    EXPECT_EQ(flow->CurHeart, c.heartsAfterThreeSeconds);
    ::Destroy(hazard);
    Step();
  }
}

TEST_F(HazardsTest, ASawBladeRunsToItsEndPointAndBackAtAnEvenSpeed) {
  GameObject* saw = Load(R"({ "name": "Saw", "prefab": "saw", "position": [5, 1],
      "components": [ { "type": "Sawblade", "time": 1.0 } ] })");
  Transform* blade = saw->transform()->Find("Blade");
  ASSERT_NE(blade, nullptr);
  // The blade travels from y = 1 to y = 4 in its time of 1 s. Half a second gives 1 + 3 * 0.5 =
  // 2.5, one second gives 4, and two seconds bring it back to 1.
  StepSeconds(0.5);
  EXPECT_NEAR(blade->position().y, 2.5f, 0.1f) << "half way up after half the time";
  StepSeconds(0.5);
  EXPECT_NEAR(blade->position().y, 4.f, 0.1f);
  StepSeconds(1.0);
  EXPECT_NEAR(blade->position().y, 1.f, 0.1f) << "and back";
  EXPECT_NEAR(blade->position().x, 5.f, 1e-3f);
}

TEST_F(HazardsTest, ASwitchedSpearDropsWhicheverWayItIsSwitched) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    GameObject* hanging = Load(R"({ "name": "Hanging", "prefab": "spear_hanging", "position": [8, 6] })");
    Spear* spear = hanging->transform()->Find("Spear")->gameObject()->GetComponent<Spear>();
    StepSeconds(0.5);
    EXPECT_NEAR(spear->transform()->position().y, 6.f, 1e-3f) << "it hangs";
    // Looking the component up by its interface must give the spear itself, since that is how a
    // switch can reach it without knowing its type.
    IOnOffSwitch* device = spear->gameObject()->GetComponent<IOnOffSwitch>();
    ASSERT_EQ(device, static_cast<IOnOffSwitch*>(spear));
    // Both values have to release the spear, so the argument does not matter to it. Being below y
    // = 5 half a second later means a fall of more than a metre from 6.
    device->OnOff(on);
    StepSeconds(0.5);
    EXPECT_LT(spear->transform()->position().y, 5.f) << "it falls";
    ::Destroy(hanging);
    Step();
  }
}

TEST_F(HazardsTest, AShuttlingSpearRestsAtEachStopThenGoesBack) {
  ParkBall();
  // The trigger is 1.2 wide and the solid box 1, so the trigger sticks out 0.1 m at either end and
  // meets a stop before the body can bump into it. Gravity is off and rotation is frozen, which
  // keeps the spear on its line.
  GameObject* spear = Load(R"({ "name": "Shuttle", "position": [0, 2], "components": [
      { "type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": true, "mass": 20 },
      { "type": "BoxCollider2D", "size": [1, 0.3] },
      { "type": "BoxCollider2D", "isTrigger": true, "size": [1.2, 0.2] },
      { "type": "SpearCS", "dir": [2, 0], "delay": 0.5 } ],
    "children": [
      { "name": "StopRight", "tag": "Ground", "position": [3, 0], "components": [ { "type": "BoxCollider2D", "size": [0.2, 2] } ] } ] })");
  SpearCS* shuttle = spear->GetComponent<SpearCS>();
  Transform* stop = spear->transform()->Find("StopRight");
  stop->SetParent(flow->CurMap->transform());  // the stop stays put
  const double reached = SecondsUntil([&] { return !shuttle->move; }, 3.0);
  ASSERT_GT(reached, 0.0);
  // The trigger reaches 0.6 m ahead of the centre and meets the stop's face at x = 2.9.
  EXPECT_NEAR(reached, (2.9 - 0.6) / 2.0, 0.1);
  const float restX = spear->transform()->position().x;
  // 0.4 s lies inside the 0.5 s delay. The next 0.4 s end 0.3 s after it, which at 2 m/s is about
  // 0.6 m of way back, well over the 0.2 m asked for.
  StepSeconds(0.4);
  EXPECT_NEAR(spear->transform()->position().x, restX, 0.02f) << "it waits its delay";
  EXPECT_FALSE(shuttle->move);
  StepSeconds(0.4);
  EXPECT_TRUE(shuttle->move);
  EXPECT_LT(spear->transform()->position().x, restX - 0.2f) << "and heads back";
  EXPECT_FLOAT_EQ(shuttle->dir.x, -2.f);
}

// ---- lasers -----------------------------------------------------------------------------

class LaserTest : public HazardsTest {
 protected:
  // The base SetUp must come first, because Load needs the running level's map.
  void SetUp() override {
    HazardsTest::SetUp();
    // Pointing right along y = 0.5 (turned -90 degrees), from x = -12.
    GameObject* root = Load(R"({ "name": "Laser", "prefab": "laser", "position": [-12.84, 0.5], "rotation": -90 })");
    // The lens sits 0.84 m ahead of the prefab's root, so a root at x = -12.84 starts the beam at
    // x = -12. The full-length test below checks that start.
    lens = root->transform()->Find("Lens")->gameObject();
    laser = lens->GetComponent<Laser>();
    line = lens->GetComponent<LineRenderer>();
    glow = lens->transform()->Find("Glow")->gameObject()->GetComponent<ParticleSystem>();
    ASSERT_NE(laser, nullptr);
  }
  // Set in SetUp and pointing into the loaded prefab, which hangs under the map; the fixture does
  // not own them.
  GameObject* lens = nullptr;
  Laser* laser = nullptr;
  LineRenderer* line = nullptr;
  ParticleSystem* glow = nullptr;
};

TEST_F(LaserTest, TheBeamStopsAtTheBallAndBurnsItOnceInItsLife) {
  PutBall({0.f, 0.5f});
  Step(2);
  EXPECT_EQ(flow->CurHeart, 2);
  // CanDame is the laser's single hit: it is true until a heart has been taken and stays spent
  // afterwards, though the beam goes on shining.
  EXPECT_FALSE(laser->CanDame);
  ASSERT_EQ(line->positionCount(), 2);
  // The ball's centre is at x = 0 and its radius is 0.5, so the beam meets its near side at -0.5.
  // The glow has to move along to that end point.
  EXPECT_NEAR(line->points[1].x, -0.5f, 0.1f) << "the beam ends on the ball";
  EXPECT_NEAR(glow->transform()->position().x, line->points[1].x, 1e-3f);
  EXPECT_TRUE(glow->IsPlaying());
  // Three seconds outlast the protection, as the Active check confirms. At x = 2 the ball is still
  // within the beam's 20 m, so a laser that had kept its hit would take another heart.
  StepSeconds(3.0);
  ASSERT_EQ(ball->status, Ball::BallStatus::Active);
  PutBall({2.f, 0.5f});
  StepSeconds(1.0);
  EXPECT_EQ(flow->CurHeart, 2) << "one hit in its life";
}

TEST_F(LaserTest, AProtectedBallInTheBeamLeavesTheLaserItsOneHit) {
  ball->GetProtect(1.f);
  PutBall({0.f, 0.5f});
  StepSeconds(0.5);
  EXPECT_EQ(flow->CurHeart, 3);
  EXPECT_TRUE(laser->CanDame);
  EXPECT_NEAR(line->points[1].x, -0.5f, 0.1f) << "the beam still stops at the ball";
  // About half of the 1 s of protection is left at this point. A heart lost more than 0.3 s later
  // shows that the laser waited for it to end and did not spend its hit on a protected ball.
  ASSERT_GT(SecondsUntil([&] { return flow->CurHeart == 2; }, 1.0), 0.3) << "burnt once it is Active again";
}

TEST_F(LaserTest, TriggersDoNotStopTheBeamAndNothingEndsItAtFullLength) {
  // The coin lies in the beam's way, between its start at -12 and its full reach at -12 + 20 = 8,
  // while the parked ball hovers well above the line.
  Load(R"({ "name": "Coin", "prefab": "coin", "position": [-8, 0.5] })");
  ParkBall();
  Step(2);
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(line->points[0].x, -12.f, 1e-3f);
  EXPECT_NEAR(line->points[1].x, line->points[0].x + Laser::kRange, 1e-3f) << "through the coin, 20 m";
}

TEST_F(LaserTest, ItsDeviceSwitchedOnPutsTheBeamOutAndOffLightsItAgain) {
  ParkBall();
  LaserItem* device = lens->GetComponent<LaserItem>();
  Step(2);
  EXPECT_EQ(line->positionCount(), 2);
  // The device works the other way round from its argument: true clears TurnOn, which empties the
  // line and stops the glow, and false lights the beam again.
  device->OnOff(true);
  Step(2);
  EXPECT_FALSE(laser->TurnOn);
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_FALSE(glow->IsPlaying());
  PutBall({0.f, 0.5f});
  // Undoes the zero gravity left by ParkBall, so the ball rests on the ground in the line of the
  // dark beam.
  ball->Body()->SetGravityScale(1.f);
  StepSeconds(0.5);
  EXPECT_EQ(flow->CurHeart, 3) << "a dark laser burns nothing";
  // The ball is still lying in the line and the laser has not used its hit, so relighting costs a
  // heart within two frames.
  device->OnOff(false);
  Step(2);
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(flow->CurHeart, 2);
}

// ---- guns and bullets -------------------------------------------------------------------

// The gun prefab's round: the fire animation (0.45 s) and then timeNextTurn.
class GunTest : public HazardsTest {
 protected:
  // The gun stands at x = -12 and its Target child 16 m further on, at x = 4, so the shots pass x
  // = 0, where the hit test puts the ball. The wait is set before a frame has run, so it already
  // applies after the first shot.
  GunCS* MakeGun(float timeNextTurn) {
    GameObject* g = Load(R"({ "name": "Gun", "prefab": "gun", "position": [-12, 0],
        "children": [ { "name": "Target", "position": [16, 0.5] } ] })");
    GunCS* gun = g->GetComponent<GunCS>();
    gun->timeNextTurn = timeNextTurn;
    return gun;
  }
  // Seconds at which each of the first `n` shots left the gun.
  std::vector<double> ShotTimes(GunCS* gun, int n) {
    // Adds up frame lengths instead of reading the game clock. The loop gives up after 20 s, so
    // the result can hold fewer than n times and the caller must check its size before indexing.
    std::vector<double> times;
    double t = 0.0;
    while (static_cast<int>(times.size()) < n && t < 20.0) {
      const int before = gun->Shots();
      Step();
      t += leveltest::kFrame;
      if (gun->Shots() > before) times.push_back(t);
    }
    return times;
  }
};

TEST_F(GunTest, AGunFiresEveryAnimationPlusTimeNextTurnWhereverTheBallIs) {
  for (bool near : {false, true}) {
    SCOPED_TRACE(near ? "ball near" : "ball far");
    if (near) {
      PutBall({-5.f, 0.5f});
    } else {
      ParkBall();
    }
    GunCS* gun = MakeGun(1.0f);
    // A wait of 1 s on top of the 0.45 s animation puts the four shots at about 0.45, 1.9, 3.35
    // and 4.8 s.
    const std::vector<double> times = ShotTimes(gun, 4);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[0], 0.45, 0.05) << "the first shot when the fire animation has played";
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 1.45, 0.05);
    ::Destroy(gun->gameObject());
    Step();
  }
}

TEST_F(GunTest, AGunKeepsItsRhythmInRealTimeAndStopsWhenSwitchedOff) {
  ParkBall();
  GunCS* gun = MakeGun(0.5f);
  Time::SetTimeScale(0.f);
  // With the time scale at 0 the frames still carry real time. Shots fall at 0.45 s and 1.40 s,
  // and the third would be due at 2.35 s, after this wait has ended.
  StepSeconds(2.0);
  EXPECT_EQ(gun->Shots(), 2) << "0.45 s, then every 0.95 s, paused or not";
  Time::SetTimeScale(1.f);
  gun->gameObject()->SetActive(false);
  StepSeconds(3.0);
  EXPECT_EQ(gun->Shots(), 2) << "the pending wait is cancelled";
  gun->gameObject()->SetActive(true);
  // Half a second just holds the 0.45 s fire animation of a new round, and a second shot would
  // need 0.95 s more, so the count rises by exactly one.
  StepSeconds(0.5);
  EXPECT_EQ(gun->Shots(), 3) << "back on, a new round";
}

TEST_F(GunTest, ABulletThatHitsTheBallCostsOneHeartAndBreaksOnce) {
  PutBall({0.f, 0.5f});
  // The long wait keeps a second bullet out of the test: the next shot would come about 5.45 s
  // after the first, later than all the waits below can reach.
  GunCS* gun = MakeGun(5.f);
  ASSERT_GT(SecondsUntil([&] { return gun->Shots() == 1; }, 1.0), 0.0);
  // The Ref turns false once the bullet is destroyed, so it can still be tested then, where a
  // plain pointer would dangle.
  Ref<BulletCS> bullet = gun->bullet;
  ASSERT_TRUE(bullet);
  EXPECT_NEAR(bullet->transform()->position().x, -10.55f, 0.2f) << "from the muzzle";
  ASSERT_GT(SecondsUntil([&] { return flow->CurHeart < 3; }, 3.0), 0.0);
  EXPECT_EQ(flow->CurHeart, 2);
  // A bullet without a break animation is gone one frame after the hit. The further second shows
  // that it does not cost another heart.
  Step();
  EXPECT_FALSE(bullet) << "broken and gone";
  StepSeconds(1.0);
  EXPECT_EQ(flow->CurHeart, 2);
}

TEST_F(GunTest, ABulletBreaksOnArrivalOnAWallOrWhenItsTimeIsUp) {
  ParkBall();
  struct Case {
    const char* what;
    Vector2 direction;  // zero: sent to a point instead
    float seconds;      // when it is gone
  };
  // From (0, 3): to (2, 3) at 6 m/s; into a wall 1 m away; up into nothing for timeDestroy.
  const std::vector<Case> cases = {{"arrival", {0, 0}, 2.f / 6.f}, {"wall", {1, 0}, (1.f - 0.18f - 0.1f) / 6.f}, {"time", {0, 1}, 4.f}};
  // The wall's near face is at x = 1.1 - 0.1 = 1.0 and it spans y from 2.5 to 3.5, so it is in the
  // way of the shot to the right but not of the one straight up from x = 0.
  Load(R"({ "name": "Wall", "position": [1.1, 3], "components": [ { "type": "BoxCollider2D", "size": [0.2, 1] } ] })");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* made = PrefabLibrary::Instantiate("bullet", flow->CurMap->transform(), {0.f, 3.f, 0.f});
    Ref<BulletCS> bullet = made->GetComponent<BulletCS>();
    if (c.direction.x == 0.f && c.direction.y == 0.f) {
      // The target lies to the left, away from the wall, so arriving is what ends this flight: 2 m
      // at 6 m/s take about 0.33 s.
      bullet->FireTarget({-2.f, 3.f});
    } else {
      bullet->FireDirection(c.direction);
    }
    // The limit is longer than the slowest case, the 4 s of flying into nothing.
    const double gone = SecondsUntil([&] { return !bullet; }, 6.0);
    EXPECT_NEAR(gone, c.seconds, 0.1);
  }
}

TEST_F(GunTest, ABulletWithABreakAnimationShowsItBeforeItGoes) {
  ParkBall();
  GameObject* made = PrefabLibrary::Instantiate("bullet", flow->CurMap->transform(), {0.f, 3.f, 0.f});
  made->AddComponent<AnimationController>();
  Ref<BulletCS> bullet = made->GetComponent<BulletCS>();
  // The bullet needs both the controller and the name of an animation to show its broken look.
  // With them it outlives the moment it breaks, unlike the plain prefab bullet in the hit test
  // above.
  bullet->anim = made->GetComponent<AnimationController>();
  bullet->animBrocken = "Burst";
  bullet->FireTarget({0.5f, 3.f});
  ASSERT_GT(SecondsUntil([&] { return bullet->IsBroken(); }, 1.0), 0.0);
  EXPECT_TRUE(made->activeSelf()) << "the broken look shows";
  // Counted from the moment it breaks, not from the shot, so the flight of half a metre is not
  // part of the 0.15 s.
  EXPECT_GT(SecondsUntil([&] { return !bullet; }, 1.0), 0.15);
}

// ---- crusher, cage, pusher --------------------------------------------------------------

TEST_F(HazardsTest, TheCrusherDropsRestsTwoRealSecondsClimbsAndDropsAgain) {
  ParkBall();
  GameObject* crusher = Load(R"({ "name": "Crusher", "prefab": "crusher", "position": [0, 0] })");
  stamping* press = crusher->GetComponent<stamping>();
  Transform* block = crusher->transform()->Find("Block");
  StepSeconds(1.2);
  EXPECT_NEAR(block->position().y, 0.f, 0.05f) << "it has landed";
  // Falling also covers the time the block lies on the ground; the phase changes when the rest is
  // over, not on landing.
  EXPECT_EQ(press->CurrentPhase(), stamping::Phase::Falling);
  // The game is paused while it lies there: the rest runs on in real time, the climb waits.
  Time::SetTimeScale(0.f);
  // With the 1.2 s before the pause this makes 2.2 s since the drop began, past the 2 s of rest,
  // so the phase is already Climbing. The block has not moved, because the climb runs on game
  // time, which stands still.
  StepSeconds(1.0);
  EXPECT_EQ(press->CurrentPhase(), stamping::Phase::Climbing);
  EXPECT_NEAR(block->position().y, 0.f, 0.05f);
  Time::SetTimeScale(1.f);
  StepSeconds(0.8);
  // The climb covers 4.5 m in 1.6 s, so after 0.8 s the block is at about 2.25.
  EXPECT_NEAR(block->position().y, 4.5f * 0.8f / 1.6f, 0.2f) << "climbing at an even speed";
  // Brings the climb to 1.65 s, just past its 1.6 s, so the next drop has begun.
  StepSeconds(0.85);
  EXPECT_EQ(press->CurrentPhase(), stamping::Phase::Falling) << "at the top it drops again";
  StepSeconds(1.2);
  EXPECT_NEAR(block->position().y, 0.f, 0.05f);
}

TEST_F(HazardsTest, ACrusherLandingOnTheBallHurtsIt) {
  PutBall({0.f, 0.5f});
  Load(R"({ "name": "Crusher", "prefab": "crusher", "position": [0, 0] })");
  // The limit of 1.5 s ends before the first rest does, so the heart must be lost to the first
  // drop.
  ASSERT_GT(SecondsUntil([&] { return flow->CurHeart < 3; }, 1.5), 0.0);
}

TEST_F(HazardsTest, ACageBreaksHalfASecondAfterTheFirstTouch) {
  // Held in a Ref because the cage destroys itself during the test and is checked afterwards.
  Ref<GameObject> cage(Load(R"({ "name": "Cage", "prefab": "cage", "position": [0, 0] })"));
  StepSeconds(1.0);
  ASSERT_TRUE(cage) << "the ground it stands on does not break it";
  PutBall({-1.2f, 0.5f});
  ball->Body()->SetVelocity({3.f, 0.f});
  ASSERT_GT(SecondsUntil([&] { return cage->GetComponent<CageCS>()->IsBreaking(); }, 1.0), 0.0);
  // Timing starts when IsBreaking turns true, so the ball's way to the cage does not count towards
  // the half second.
  const double gone = SecondsUntil([&] { return !cage; }, 1.0);
  EXPECT_NEAR(gone, 0.5, 0.05);
}

TEST_F(HazardsTest, APusherAddsItsImpulseAtEveryStep) {
  ParkBall();
  GameObject* box = Load(R"({ "name": "Box", "position": [0, 5], "components": [
      { "type": "Rigidbody2D", "gravityScale": 0, "mass": 2 }, { "type": "BoxCollider2D", "size": [0.5, 0.5] },
      { "type": "AddForceAuto", "direction": [0.1, 0] } ] })");
  StepSeconds(1.0);
  // 50 physics steps a second, each adding an impulse of 0.1 to a mass of 2, give 50 * 0.1 / 2 =
  // 2.5 m/s. With no gravity and nothing in the way, that speed must then hold once Add is off.
  EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().x, 50 * 0.1f / 2.f, 0.15f);
  box->GetComponent<AddForceAuto>()->Add = false;
  const float v = box->GetComponent<Rigidbody2D>()->velocity().x;
  StepSeconds(0.5);
  EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().x, v, 1e-3f);
}

// The boulder of level 18: it waits against a door, and once the door slides up it rolls on
// by itself along the flat and takes a heart from the ball in its way, once: pressing the ball
// against a wall, it does not go on taking hearts while it leans on it.
TEST_F(HazardsTest, ABoulderHeldByADoorRollsOutWhenItOpensAndHurtsTheBallOnce) {
  // The wall's right face is at x = -6 + 0.5 = -5.5. The ball, at x = -5 with a radius of 0.5,
  // already touches it and has no room to roll away from the boulder.
  Load(R"({ "name": "Wall", "tag": "Ground", "position": [-6, 1.5], "components": [
      { "type": "BoxCollider2D", "size": [1, 3] } ] })");
  GameObject* door = Load(R"({ "name": "Door", "prefab": "door", "position": [2, 0],
      "components": [ { "type": "MovePointSwitch", "MoveBack": false, "speed": 8 } ] })");
  GameObject* boulder = Load(R"({ "name": "Boulder", "prefab": "boulder", "position": [3.4, 0.72],
      "components": [ { "type": "AddForceAuto", "direction": [-0.2, 0] } ] })");
  StepSeconds(1.0);
  EXPECT_GT(boulder->transform()->position().x, 2.9f) << "held by the door";
  EXPECT_EQ(flow->CurHeart, 3);
  door->GetComponent<IOnOffSwitch>()->OnOff(true);
  const double hit = SecondsUntil([&] { return flow->CurHeart == 2; }, 6.0);
  ASSERT_GT(hit, 0.0) << "it rolls the 7 units to the ball and hurts it";
  // 4.5 s cover more than two spans of protection, so a boulder that hurt while leaning would have
  // taken further hearts at about 2 s and 4 s.
  StepSeconds(4.5);
  EXPECT_LT(boulder->transform()->position().x, -3.f) << "it leans on the ball against the wall";
  EXPECT_EQ(flow->CurHeart, 2) << "no more hearts while it leans";
}

// ---- mushrooms --------------------------------------------------------------------------

TEST_F(HazardsTest, AMushroomThrowsTheBallUpFromAnySide) {
  struct Case {
    const char* side;
    Vector2 from;
    Vector2 velocity;
  };
  const std::vector<Case> cases = {{"top", {0.f, 2.5f}, {0.f, -3.f}}, {"left", {-1.6f, 0.6f}, {4.f, 0.f}},
                                   {"right", {1.6f, 0.6f}, {-4.f, 0.f}}};
  GameObject* mushroom = Load(R"({ "name": "Mushroom", "prefab": "mushroom", "position": [0, 0] })");
  MushRoom* pad = mushroom->GetComponent<MushRoom>();
  // The expected speed is the throw's impulse, the ball's own jump force times the pad's
  // multiplier, divided by the ball's mass. It follows the tuned values instead of repeating them.
  const float takeOff = ball->BallMove()->force * pad->mutiJump / ball->Body()->mass();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    ball->Relife({c.from.x, c.from.y, 0.f});
    PutBall(c.from);
    ball->Body()->SetVelocity(c.velocity);
    // The counter runs on through the three passes, so a bounce is recognised by its rise and not
    // by its value.
    const int before = pad->Bounces();
    ASSERT_GT(SecondsUntil([&] { return pad->Bounces() > before; }, 1.0), 0.0);
    float top = 0.f;
    // Takes the highest upward speed of three frames, since a single reading could already be
    // lowered by gravity.
    for (int i = 0; i < 3; ++i) {
      Step();
      top = std::max(top, ball->Body()->velocity().y);
    }
    // From the side the ball's grip on the stem takes a little off the throw.
    EXPECT_GT(top, takeOff * 0.8f);
    EXPECT_LT(top, takeOff * 1.05f);
    StepSeconds(0.15);
    EXPECT_NE(pad->tranfNam->localScale().y, 1.f) << "the cap wobbles";
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(pad->tranfNam->localScale().y, 1.f) << "and settles";
    // Takes the ball away from the pad, so it does not fall back onto it and add a bounce before
    // the next side is tried.
    PutBall({-20.f, 0.6f});
    Step(2);
  }
}

TEST_F(HazardsTest, TheJumpControlAddsNoJumpOfItsOwnFromAMushroom) {
  GameObject* mushroom = Load(R"({ "name": "Mushroom", "prefab": "mushroom", "position": [0, 0] })");
  MushRoom* pad = mushroom->GetComponent<MushRoom>();
  const float takeOff = ball->BallMove()->force * pad->mutiJump / ball->Body()->mass();
  PutBall({0.f, 2.f});
  // Jump is pressed in the air and held until StopJump, so the control is active at the moment the
  // ball meets the cap, which is when a second jump could be stacked.
  ball->BallMove()->Jump();
  float top = 0.f;
  for (int i = 0; i < 60; ++i) {
    Step();
    top = std::max(top, ball->Body()->velocity().y);
  }
  ball->BallMove()->StopJump();
  EXPECT_GT(pad->Bounces(), 0);
  EXPECT_NEAR(top, takeOff, 0.6f) << "the mushroom's throw only, no jump stacked on it";
}

TEST_F(HazardsTest, ABouncePadKeepsTheSidewaysSpeedAndKicksStraightUp) {
  struct Case {
    const char* what;
    float impulse;  // 0: the component's own default
  };
  for (const Case& c : {Case{"content value", 10.f}, Case{"default", 0.f}}) {
    SCOPED_TRACE(c.what);
    GameObject* pad = Load(R"({ "name": "Pad", "prefab": "bouncepad", "position": [0, 0] })");
    MushroomCS* zone = pad->transform()->Find("Zone")->gameObject()->GetComponent<MushroomCS>();
    // The zero case replaces the loaded impulse with that of a freshly built component. The other
    // case leaves the prefab's value alone, its 10 serving only to tell the two apart, and the
    // kick below is worked out from whichever is in place.
    if (c.impulse == 0.f) {
      zone->impulse = MushroomCS{}.impulse;
      EXPECT_FLOAT_EQ(zone->impulse.y, 100.f);
    }
    const float kick = zone->impulse.y / ball->Body()->mass();
    PutBall({-0.4f, 1.4f});
    ball->Body()->SetVelocity({2.f, -4.f});
    float vy = 0.f, vx = 0.f;
    // Ends at the first frame in which the ball moves up, before gravity has taken much off the
    // speed, and gives up after 20 frames.
    for (int i = 0; i < 20 && vy <= 0.f; ++i) {
      Step();
      vy = ball->Body()->velocity().y;
      vx = ball->Body()->velocity().x;
    }
    // The ball arrives at -4 m/s, yet the whole kick is expected: the pad cancels the falling
    // speed first, or the result would be about 4 m/s short. The sideways 2 m/s must come through
    // unchanged.
    EXPECT_NEAR(vy, kick, 0.5f);
    EXPECT_NEAR(vx, 2.f, 0.3f);
    ::Destroy(pad);
    ball->Relife({-20.f, 0.6f, 0.f});
    ball->Body()->SetVelocity({0.f, 0.f});
    Step(2);
  }
}

// ---- pickups ----------------------------------------------------------------------------

TEST_F(HazardsTest, TheCoinGridLandsOnItsCellsAndCallsBackLater) {
  struct Case {
    int col, row;
    float cell;
    std::vector<float> xs, ys;
  };
  // The x values fit column i at (i - (col - 1) / 2) * cell in whole-number division: 5 columns
  // start at -2 * 1.5 = -3, and 4 start at -1 * 1.5 = -1.5 and end at 3. Rows start one cell up.
  // All of it counts from the map's origin, not from the spawner at (7, 2).
  const std::vector<Case> cases = {
      {5, 4, 1.5f, {-3.f, -1.5f, 0.f, 1.5f, 3.f}, {1.5f, 3.f, 4.5f, 6.f}},
      {4, 1, 1.5f, {-1.5f, 0.f, 1.5f, 3.f}, {1.5f}},  // an even count sits half a cell right
      {1, 2, 2.f, {0.f}, {2.f, 4.f}},
  };
  ParkBall();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    GameObject* holder = Load(R"({ "name": "Spawner", "position": [7, 2], "components": [ { "type": "SpawnerCoin", "coinPref": "coin" } ] })");
    SpawnerCoin* spawner = holder->GetComponent<SpawnerCoin>();
    spawner->col = c.col;
    spawner->row = c.row;
    spawner->with_Cell = spawner->hight_Cell = c.cell;
    // Counted after the holder was loaded, so the coins alone make up the difference.
    const size_t before = flow->CurMap->transform()->Children().size();
    bool called = false;
    spawner->Spawner([&] { called = true; });
    std::vector<Transform*> coins;
    for (Transform* t : flow->CurMap->transform()->Children())
      if (t->gameObject()->name == "Coin" && t->gameObject()->GetComponent<CoinCS>()) coins.push_back(t);
    ASSERT_EQ(flow->CurMap->transform()->Children().size(), before + c.xs.size() * c.ys.size());
    ASSERT_GE(coins.size(), c.xs.size() * c.ys.size());
    // The map may hold other coins from before. New children come last, so keeping the last col *
    // row entries leaves this shower's coins in the order they were made.
    coins.erase(coins.begin(), coins.end() - static_cast<long>(c.xs.size() * c.ys.size()));
    EXPECT_NEAR(coins[0]->localPosition().x, 0.f, 1e-4f) << "they start at the map's origin";
    StepSeconds(0.6);
    // Coins are made column by column, from the lowest row up, so k advances with y in the inner
    // loop.
    size_t k = 0;
    for (float x : c.xs)
      for (float y : c.ys) {
        EXPECT_NEAR(coins[k]->position().x, x, 1e-3f);
        EXPECT_NEAR(coins[k]->position().y, y, 1e-3f);
        ++k;
      }
    EXPECT_FALSE(called);
    Time::SetTimeScale(0.f);
    // 0.6 s of the 2 s have already passed, which leaves about 1.4 s. The time scale of 0 shows
    // that the callback does not wait for game time.
    ASSERT_GT(SecondsUntil([&] { return called; }, 2.0), 1.3) << "2 s after the shower, in real time";
    Time::SetTimeScale(1.f);
    for (Transform* t : coins) ::Destroy(t->gameObject());
    ::Destroy(holder);
    Step();
  }
}

TEST_F(HazardsTest, ADropItemFallsItsDelayAfterTheFirstTouchWhateverTouchesFollow) {
  ParkBall();
  GameObject* plank = Load(R"({ "name": "Plank", "prefab": "dropplank", "position": [0, 3],
      "components": [ { "type": "DropItem", "timeDelay": 0.5 } ] })");
  DropItem* drop = plank->GetComponent<DropItem>();
  Rigidbody2D* body = plank->GetComponent<Rigidbody2D>();
  // Calls the touch handler directly, with the ball parked far away, so the moment of the touch is
  // exact.
  drop->CollisionBall(ball);
  StepSeconds(0.3);
  drop->CollisionBall(ball);  // a second touch does not put it off
  const double fell = SecondsUntil([&] { return body->bodyType() == RigidbodyType2D::Dynamic; }, 1.0);
  // If the second touch had restarted the delay, the fall would come at 0.3 + 0.5 = 0.8 s instead
  // of 0.5 s.
  EXPECT_NEAR(0.3 + fell, 0.5, 0.03);
  StepSeconds(0.5);
  EXPECT_LT(plank->transform()->position().y, 2.5f);
}

TEST_F(HazardsTest, ADropItemTouchedByTheRollingBallGivesWayUnderIt) {
  Load(R"({ "name": "Plank", "prefab": "dropplank", "position": [0, 2] })");
  GameObject* plank = MapObject("Plank");
  PutBall({0.f, 2.8f});
  // This fixture sets no timeDelay, so the plank's own applies: it must run out between 0.3 s and
  // 0.7 s after the ball was put above it.
  StepSeconds(0.3);
  EXPECT_EQ(plank->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
  StepSeconds(0.4);
  EXPECT_EQ(plank->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
}

TEST_F(HazardsTest, ADisabledDropItemForgetsItsPendingFall) {
  ParkBall();
  GameObject* plank = Load(R"({ "name": "Plank", "prefab": "dropplank", "position": [0, 3] })");
  plank->GetComponent<DropItem>()->CollisionBall(ball);
  plank->SetActive(false);
  // A second is longer than the plank's delay, so the fall would have come due while it was
  // inactive. The body must still be kinematic right after it is switched on again.
  StepSeconds(1.0);
  plank->SetActive(true);
  EXPECT_EQ(plank->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
}

// ---- content errors ---------------------------------------------------------------------

TEST(HazardContentTest, BadFieldsAreReportedWithFileAndJsonPath) {
  // This test has no fixture, so it clears the world itself before and after.
  World::Reset();
  struct Case {
    std::string component;
    std::string path;
  };
  // Each entry has one bad field, such as a wrong type, an unknown prefab or child name, a vector
  // that is too short or a fraction for a whole number. The path gives the component's index, 0
  // here, and then the field.
  const std::vector<Case> cases = {
      {R"({ "type": "Laser", "TurnOn": "yes" })", "/components/0/TurnOn"},
      {R"({ "type": "GunCS", "prefBullet": "no_such_bullet" })", "/components/0/prefBullet"},
      {R"({ "type": "GunCS", "firePoint": "Nowhere" })", "/components/0/firePoint"},
      {R"({ "type": "SpearCS", "dir": [1] })", "/components/0/dir"},
      {R"({ "type": "SpawnerCoin", "col": 2.5 })", "/components/0/col"},
      {R"({ "type": "MushRoom", "mutiJump": "high" })", "/components/0/mutiJump"},
      {R"({ "type": "stamping", "timeMoveTop": true })", "/components/0/timeMoveTop"},
      {R"({ "type": "Sawblade", "speed": 3 })", "/components/0/speed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    LoadResult r = ContentLoader::LoadText(R"({ "name": "H", "components": [ )" + c.component + " ] }", "hazard.json");
    ASSERT_FALSE(r.errors.empty());
    // Only the first error is looked at, so the bad field must be what the loader reports first,
    // with both the file name and the path in the same message.
    EXPECT_NE(r.errors.front().find("hazard.json"), std::string::npos) << r.errors.front();
    EXPECT_NE(r.errors.front().find(c.path), std::string::npos) << r.errors.front();
  }
  World::Reset();
}

}  // namespace

// The rules every boss shares, in a running level: stomps count only during the stun, side
// touches hurt the ball, hard and soft landings, turning only while walking, the death and
// its coins before the exit opens, the HUD's bar and portrait, and the flashing warning.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ball/BallMove.h"
#include "ball/BallUndie.h"
#include "core/EventDispatcher.h"
#include "enemies/BossAttack.h"
#include "enemies/EnemyMove.h"
#include "enemies/GroundCrack.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "level/BossHeartBar.h"
#include "level/BossWarning.h"
#include "level/IconBoss.h"
#include "tests/enemies/BossTestSupport.h"

namespace {

using bosstest::Status;

// The default attack, counted.
class CountingAttack : public BossAttack {
 public:
  int befor = 0;
  int attacks = 0;
  // Counts and then lets the default run, so the boss still goes into its attack as usual.
  void BeforAttack() override {
    ++befor;
    BossAttack::BeforAttack();
  }
  // Replaces the default strike altogether. The action handed in is not called, so whatever was to
  // follow the strike does not happen in these tests.
  void Attack(Action) override { ++attacks; }
};

class BossBaseTest : public bosstest::BossFixture {
 protected:
  // A boss whose attack controller counts its calls.
  BossBase* CountedBoss(float x) {
    // The boss keeps the attack it was loaded with as a component, but its `bossAttack` is pointed
    // at the counter, which is given its boss through Init first. Null is returned if no boss
    // could be made.
    BossBase* boss = Standing(x);
    if (!boss) return nullptr;
    attack = boss->gameObject()->AddComponent<CountingAttack>();
    attack->timeBlock = 2.f;
    attack->Init(boss);
    boss->bossAttack = attack;
    return boss;
  }
  // High enough above the boss's centre for the touch to count as one from above; the side test
  // uses the same 1.7 sideways.
  void HoldOnTop(const BossBase& boss) { HoldBall(boss.transform()->position().xy() + Vector2{0.f, 1.7f}); }

  // Set by CountedBoss, or by a test that puts the counter on a boss itself; null in the tests
  // that use the plain attack.
  CountingAttack* attack = nullptr;
};

TEST_F(BossBaseTest, OnlyAStunnedBossIsHurtByAStompAndTheBallAlwaysBouncesOff) {
  BossBase* boss = Standing(8.f);
  ASSERT_NE(boss, nullptr);
  struct Case {
    Status status;
    bool hurt;
  };
  for (const Case c : {Case{Status::Hello, false}, Case{Status::Normal, false}, Case{Status::Attack, false},
                       Case{Status::Hit, false}, Case{Status::Block, true}}) {
    SCOPED_TRACE("status " + std::to_string(static_cast<int>(c.status)));
    // Status and hearts are both set anew, because a stomp that counts changes them for the case
    // after it.
    boss->status = c.status;
    boss->curHeart = 3;
    HoldOnTop(*boss);
    boss->CollisionBall(ball);
    EXPECT_EQ(boss->curHeart, c.hurt ? 2 : 3);
    EXPECT_EQ(boss->status, c.hurt ? Status::Hit : c.status);
    // The ball is held at rest before the touch, so its whole upward speed afterwards is the
    // knock.
    EXPECT_NEAR(ball->Body()->velocity().y, Knock(*boss), 1e-3f) << "the knock, and nothing else";
    EXPECT_EQ(flow->CurHeart, 3) << "a stomp never hurts the ball";
  }
}

TEST_F(BossBaseTest, ATouchFromTheSideOrBelowHurtsTheBallEvenDuringTheStun) {
  BossBase* boss = Standing(8.f);
  ASSERT_NE(boss, nullptr);
  boss->status = Status::Block;
  HoldBall(boss->transform()->position().xy() + Vector2{-1.7f, 0.f});
  boss->CollisionBall(ball);
  EXPECT_EQ(flow->CurHeart, 2);
  EXPECT_EQ(boss->curHeart, 3);
  EXPECT_EQ(boss->status, Status::Block);
  // The ball is at the boss's left, so the knock has a negative sign.
  EXPECT_NEAR(ball->Body()->velocity().x, -Knock(*boss), 1e-3f) << "knocked away to the left";
}

TEST_F(BossBaseTest, TheUndyingSkillDoesNotRemoveABoss) {
  BossBase* boss = Standing(8.f);
  ASSERT_NE(boss, nullptr);
  // The skill is on while the ball stands on a boss that is not stunned. The creep of boss three
  // dies from such a ball, but a boss must keep both its place and its hearts.
  ball->gameObject()->AddComponent<BallUndie>()->isSkillActive = true;
  boss->status = Status::Normal;
  HoldOnTop(*boss);
  boss->CollisionBall(ball);
  EXPECT_TRUE(boss->gameObject()->activeSelf());
  EXPECT_EQ(boss->curHeart, 3);
}

TEST_F(BossBaseTest, ThreeStompsEmptyTheBarThenTheDeathThenTheCoinsThenTheExit) {
  BossBase* boss = Standing(8.f);
  ASSERT_NE(boss, nullptr);
  auto* bar = hud->GetComponentInChildren<BossHeartBar>(true);
  ASSERT_NE(bar, nullptr);
  bar->gameObject()->SetActive(true);
  bar->Init(boss);
  bar->Show();
  Transform* fill = bar->objPercent.Get();
  ASSERT_NE(fill, nullptr);
  EXPECT_FLOAT_EQ(fill->localScale().x, 1.f);

  leveltest::EventCounter<EventStruct::EventBossDie> deaths;
  leveltest::EventCounter<EventStruct::BossChange> changes;
  // Keeps hold of the object itself, so its state can still be asked for after the death.
  Ref<GameObject> object(boss->gameObject());
  // The bar's width is the share of hearts left: of three, a stomp leaves two thirds, then one
  // third, then nothing.
  for (const float left : {2.f / 3.f, 1.f / 3.f, 0.f}) {
    // Each pass stuns the boss by hand, since the stomp before it has led through the hurt back to
    // walking, where a further stomp would not count.
    boss->status = Status::Block;
    HoldOnTop(*boss);
    boss->CollisionBall(ball);
    EXPECT_NEAR(fill->localScale().x, left, 1e-5f);
    EXPECT_FLOAT_EQ(fill->localScale().y, 1.f);
    // One step is enough for the hurt to end in walking, or after the last stomp for the death to
    // play out.
    leveltest::Step();
    if (left > 0.f) {
      EXPECT_EQ(boss->status, Status::Normal) << "through the hurt back to walking";
      EXPECT_FALSE(boss->Rg2D()->freezeRotation());
    }
  }
  EXPECT_EQ(changes.count, 3);
  EXPECT_EQ(boss->status, Status::Die);
  EXPECT_FALSE(object->activeSelf()) << "gone once the death animation has played";
  EXPECT_EQ(deaths.count, 0) << "not before the coins are out";
  // Together with the next wait this closes in on the delay: nothing after 0.9 s, the event by 1.1
  // s.
  leveltest::StepSeconds(0.9);
  EXPECT_EQ(deaths.count, 0);
  leveltest::StepSeconds(0.2);
  EXPECT_EQ(deaths.count, 1) << "the spawner's delay after the death";

  // A stomp on what is left changes nothing.
  boss->status = Status::Block;
  // OnHit is called directly on an empty boss, with the status that would otherwise let a hit
  // count. The hearts must stay at 0 rather than drop to -1, and no further change may be
  // announced.
  boss->OnHit();
  EXPECT_EQ(boss->curHeart, 0);
  EXPECT_EQ(changes.count, 3);
}

TEST_F(BossBaseTest, HardLandingsShakeCrackAndStrikeSoftOnesDoNot) {
  BossBase* boss = CountedBoss(8.f);
  ASSERT_NE(boss, nullptr);
  leveltest::EventCounter<EventStruct::EventShakeCamera> shakes;
  struct Case {
    float speed;
    bool onBall;
    bool hard;
  };
  // The limits are bracketed closely: on the ground 8 is soft and 8.2 hard, on the ball 0.6 is
  // soft and 0.7 hard. A speed of 5 falls between the two and so depends on what was landed on.
  const Case cases[] = {{8.f, false, false}, {8.2f, false, true}, {5.f, false, false}, {0.6f, true, false},
                        {0.7f, true, true},  {5.f, true, true},   {-9.f, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + (c.onBall ? " on the ball" : " on the ground"));
    boss->status = Status::Attack;
    // The landing speed is handed over through `bossTriger` in place of a real fall. The sign in
    // the table is dropped, so -9 is a fall at 9.
    boss->bossTriger->Velocity = {0.f, -std::abs(c.speed)};
    // The counters run on through the whole table, so each case looks at the difference it made.
    const int shaken = shakes.count, struck = attack->attacks;
    // No step runs between the cases, so an earlier crack has had no time to go back into the
    // pool, and each new one makes the pool grow.
    const size_t cracks = pool->PoolSize("GroundCrack");
    boss->OnContactBegin(Under(*boss, c.onBall ? ball->gameObject() : Ground()));
    EXPECT_EQ(shakes.count - shaken, c.hard ? 1 : 0);
    EXPECT_EQ(attack->attacks - struck, c.hard ? 1 : 0);
    EXPECT_EQ(pool->PoolSize("GroundCrack") - cracks, c.hard && !c.onBall ? 1u : 0u) << "a crack only in the ground";
  }
  // A hard landing while not attacking shakes but strikes nothing.
  boss->status = Status::Normal;
  boss->bossTriger->Velocity = {0.f, -12.f};
  boss->OnContactBegin(Under(*boss, Ground()));
  // The four are the hard rows of the table: 8.2 and -9 on the ground, 0.7 and 5 on the ball.
  EXPECT_EQ(attack->attacks, 4);
  // Something hitting its side is no landing, however fast.
  const int shaken = shakes.count;
  // The velocity is still the 12 downward from the landing above, so speed and status would both
  // allow a strike; the direction of the contact is what rules it out.
  boss->status = Status::Attack;
  boss->OnContactBegin(Beside(*boss, Ground(), 1.f));
  EXPECT_EQ(shakes.count, shaken);
}

TEST_F(BossBaseTest, OnlyAWalkingBossTurnsAndAttacksAtABound) {
  BossBase* boss = CountedBoss(8.f);
  ASSERT_NE(boss, nullptr);
  // Both blocks stand far off at x = 30 and serve as the other party in contacts made by hand.
  // They differ in their tag, which is what decides the turn.
  GameObject* bound = Block("Bound", {30.f, 1.f}, {1.f, 2.f});
  GameObject* wall = Block("Untagged", {30.f, 5.f}, {1.f, 2.f});
  struct Case {
    Status status;
    GameObject* other;
    bool turns;
  };
  for (const Case c : {Case{Status::Normal, bound, true}, Case{Status::Normal, wall, false}, Case{Status::Attack, bound, false},
                       Case{Status::Block, bound, false}, Case{Status::Hit, bound, false}, Case{Status::Hello, bound, false}}) {
    SCOPED_TRACE("status " + std::to_string(static_cast<int>(c.status)) + " " + c.other->tag);
    boss->status = c.status;
    // The first case starts an attack, which must not run on into the cases that expect nothing to
    // happen.
    attack->KillTween();
    // Taken anew in each case, because the turn in the first leaves the speed with its sign
    // flipped.
    const float speed = boss->EnemyMove()->curSpeed;
    const int befor = attack->befor;
    boss->OnContactBegin(Beside(*boss, c.other, -1.f));
    EXPECT_EQ(boss->EnemyMove()->curSpeed, c.turns ? -speed : speed);
    EXPECT_EQ(attack->befor - befor, c.turns ? 1 : 0);
    if (c.turns) {
      EXPECT_EQ(boss->status, Status::Attack) << "the default attack starts at once";
    }
  }
}

TEST_F(BossBaseTest, ABossLandsWaitsTwoSecondsWalksTurnsAtTheBoundLeapsAndStrikes) {
  Block("Bound", {3.f, 1.5f}, {1.f, 3.f});
  BossBase* boss = Load(bosstest::BossText(8.f, 4.f));
  ASSERT_NE(boss, nullptr);
  // The counter is added here and not through CountedBoss, since this boss has to start in the
  // air, at a height of 4, to show its landing.
  attack = boss->gameObject()->AddComponent<CountingAttack>();
  attack->Init(boss);
  boss->bossAttack = attack;
  boss->enemyMove->maxForce = 12000.f;  // a 12 m/s take-off for the 20 kg body

  // Both conditions are needed: a boss just put at 4 is not falling yet either, and one low down
  // may still be on its way.
  const double landed = leveltest::SecondsUntil([&] { return boss->Rg2D()->velocity().y > -0.1f && boss->transform()->position().y < 1.3f; }, 3.0);
  ASSERT_GT(landed, 0.0);
  EXPECT_EQ(boss->status, Status::Hello);
  // The two waits bracket the two seconds: still standing after 1.8 s, walking at the latest 0.5 s
  // later.
  leveltest::StepSeconds(1.8);
  EXPECT_EQ(boss->status, Status::Hello) << "still waiting";
  const double walks = leveltest::SecondsUntil([&] { return boss->status == Status::Normal; }, 0.5);
  ASSERT_GT(walks, 0.0);
  const double turned = leveltest::SecondsUntil([&] { return attack->befor > 0; }, 4.0);
  ASSERT_GT(turned, 0.0) << "walked left into the bound";
  EXPECT_GT(boss->EnemyMove()->curSpeed, 0.f) << "turned back";
  EXPECT_EQ(boss->status, Status::Attack);
  float highest = 0.f;
  const double struck = leveltest::SecondsUntil([&] {
    // The condition is asked again as time passes, so the highest point is gathered on the way.
    // The boss began at 4, so rising above 5 takes a leap.
    highest = std::max(highest, boss->transform()->position().y);
    return attack->attacks > 0;
  }, 4.0);
  ASSERT_GT(struck, 0.0) << "the hard landing after the leap is the attack's blow";
  EXPECT_GT(highest, 5.f) << "it leapt";
  EXPECT_NEAR(boss->Rg2D()->rotation(), 0.f, 0.5f);
}

TEST_F(BossBaseTest, TheBarShowsTheBossPortrait) {
  // The icon is passed as extra text for the boss's fields, and has to come out again at the bar's
  // portrait.
  BossBase* boss = Standing(8.f, "BossBase", "BossAttack", R"(, "icon": "bosses/boss1/icon")");
  ASSERT_NE(boss, nullptr);
  auto* bar = hud->GetComponentInChildren<BossHeartBar>(true);
  ASSERT_NE(bar, nullptr);
  bar->Init(boss);
  ASSERT_NE(bar->IconBoss.Get(), nullptr);
  EXPECT_EQ(bar->IconBoss->Icon(), "bosses/boss1/icon");
  EXPECT_EQ(bar->Boss(), boss);
}

TEST_F(BossBaseTest, TheWarningFlashesLongerAtEveryRetryAndHidesWithoutABoss) {
  BossBase* boss = Standing(8.f);
  ASSERT_NE(boss, nullptr);
  auto* warning = hud->GetComponentInChildren<BossWarning>(true);
  ASSERT_NE(warning, nullptr);
  auto* picture = warning->GetComponent<Graphic>();
  ASSERT_NE(picture, nullptr);
  // The set-up takes the boss from the map, so the map must know it before HanderUI is called.
  flow->CurMap->SetBoss(boss->gameObject());
  warning->timeLoopTurn = 0.25f;
  warning->SetTimeLoop(1);
  double last = 0.0;
  // The delay of 1.6 rounds to 2, so a start of 1 grows to 3, 5 and 7 over the three set-ups.
  for (const int expected : {3, 5, 7}) {
    SCOPED_TRACE("set-up with timeLoop " + std::to_string(expected));
    hud->HanderUI();
    EXPECT_EQ(warning->TimeLoop(), expected) << "the delay 1.6 s, rounded, is added at every set-up";
    EXPECT_TRUE(warning->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(picture->color.a, 0.f) << "each warning starts from nothing";
    // One turn of timeLoopTurn, in which the picture goes from clear to nearly full.
    leveltest::StepSeconds(0.25);
    EXPECT_GT(picture->color.a, 0.9f);
    const double hidden = leveltest::SecondsUntil([&] { return !warning->gameObject()->activeSelf(); }, 5.0);
    ASSERT_GT(hidden, 0.0);
    // A timeLoop of 3 makes four turns of 0.25 s, 1 s in all; 5 and 7 make 1.5 s and 2 s. The 0.25
    // s already waited is added back in.
    EXPECT_NEAR(0.25 + hidden, (expected + 1) * 0.25, 0.05) << "timeLoop halves, then the fade away";
    EXPECT_GT(hidden, last);
    last = hidden;
  }
  // The warning has run out by now, so it is started once more to give the set-up without a boss
  // something to stop.
  warning->RunWarning(true);
  flow->CurMap->SetBoss(nullptr);
  hud->HanderUI();
  EXPECT_FALSE(warning->gameObject()->activeSelf()) << "no boss, no warning";
  EXPECT_FALSE(warning->IsRunning());
}

}  // namespace

namespace {

TEST_F(BossBaseTest, AReusedGroundCrackOpensAndFadesAfreshEveryTime) {
  GameObject* first = pool->ShowEffect(EffectPool::EffectName::GroundCrack, {4.f, 0.f, 0.f}, Vector2::up());
  ASSERT_NE(first, nullptr);
  auto* crack = first->GetComponent<GroundCrack>();
  ASSERT_NE(crack, nullptr);
  SpriteRenderer* picture = crack->crack.Get();
  ASSERT_NE(picture, nullptr);
  // Just before the showing ends, when the fade is almost complete; the next wait carries it past
  // the end and back into the pool.
  leveltest::StepSeconds(0.95);
  EXPECT_LT(picture->color.a, 0.2f) << "faded by the end of its showing";
  leveltest::StepSeconds(0.2);
  ASSERT_FALSE(first->activeSelf()) << "back in the pool";
  GameObject* again = pool->ShowEffect(EffectPool::EffectName::GroundCrack, {8.f, 0.f, 0.f}, Vector2::up());
  EXPECT_EQ(again, first) << "the same copy, reused";
  // Read before any step, so the reset must happen as the copy is shown: full colour and a small
  // size again, in spite of the faded picture it went back with.
  EXPECT_FLOAT_EQ(picture->color.a, 1.f);
  EXPECT_LT(picture->transform()->localScale().x, 0.5f) << "it bursts open again";
  // Time enough for the crack to reach full size but not for the fade to begin.
  leveltest::StepSeconds(0.2);
  EXPECT_NEAR(picture->transform()->localScale().x, 1.f, 0.05f);
  EXPECT_FLOAT_EQ(picture->color.a, 1.f) << "holds before it fades";
}

}  // namespace

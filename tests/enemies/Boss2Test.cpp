// Boss two from its prefab: it hops while it walks, its attack ends at the first landing
// after the turn (hard or not), only a landing above 8 m/s shakes, and after a stun or a
// hurt it hops on.
#include <gtest/gtest.h>

#include <string>

#include "enemies/Boss2.h"
#include "enemies/BossAttack2.h"
#include "enemies/EnemyMove.h"
#include "tests/enemies/BossTestSupport.h"

namespace {

using bosstest::Status;

class Boss2Test : public bosstest::BossFixture {
 protected:
  // Spawns the boss above the ground and waits until it is in its normal hopping state. It returns
  // null if the prefab fails to load, and otherwise fills in the attack pointer.
  Boss2* Hopping(float x) {
    Boss2* boss = FromPrefab<Boss2>("boss2", x, 1.2f);
    if (!boss) return nullptr;
    attack = dynamic_cast<BossAttack2*>(boss->BossAttack());
    EXPECT_TRUE(Within(3.0, [&] { return boss->status == Status::Normal; })) << "landed, waited, hops";
    return boss;
  }
  // Steps until the boss takes off (its upward speed jumps by more than 5 m/s in a frame).
  bool HopsWithin(const Boss2& boss, double limit) {
    // Kept outside the lambda and updated on each step, so the comparison is between neighbouring
    // frames and not with the speed at the start.
    float last = boss.Rg2D()->velocity().y;
    return Within(limit, [&] {
      const float vy = boss.Rg2D()->velocity().y;
      const bool hop = vy - last > 5.f;
      last = vy;
      return hop;
    });
  }
  // Owned by the boss and valid only after Hopping has run.
  BossAttack2* attack = nullptr;
};

TEST_F(Boss2Test, ItHopsAllTheTimeItWalks) {
  Boss2* boss = Hopping(8.f);
  ASSERT_NE(boss, nullptr);
  int takeOffs = 0;
  bool rising = false;
  for (int i = 0; i < 180; ++i) {
    leveltest::Step();
    const bool up = boss->Rg2D()->velocity().y > 2.f;
    // Counts only the change from not rising to rising, so a hop that spans many frames counts
    // once.
    if (up && !rising) ++takeOffs;
    rising = up;
  }
  EXPECT_GE(takeOffs, 3) << "three seconds of walking are several hops";
  EXPECT_EQ(boss->status, Status::Normal);
}

TEST_F(Boss2Test, TheFirstLandingAfterTheTurnStunsItHardOrSoftAndOnlyAHardOneShakes) {
  Boss2* boss = Hopping(8.f);
  ASSERT_NE(boss, nullptr);
  leveltest::EventCounter<EventStruct::EventShakeCamera> shakes;
  struct Case {
    float speed;
    bool shakes;
  };
  // The limit is exclusive: 8 m/s does not shake and 9 m/s does. All three landings stun, because
  // the stun depends on the first contact after the turn and not on its speed.
  for (const Case c : {Case{2.f, false}, Case{8.f, false}, Case{9.f, true}}) {
    SCOPED_TRACE("landing at " + std::to_string(c.speed));
    boss->status = Status::Normal;
    attack->BeforAttack();
    EXPECT_EQ(boss->status, Status::Attack) << "the turn only marks the attack";
    // The counter and the pool keep their totals across the cases, so each case compares with the
    // values just before its own landing.
    const int before = shakes.count;
    const size_t cracks = pool->PoolSize("GroundCrack");
    // The contact is raised by hand with a chosen fall speed, which gives exact values around the
    // limit that a real fall would not hit reliably.
    boss->bossTriger->Velocity = {0.f, -c.speed};
    boss->OnContactBegin(Under(*boss, Ground()));
    EXPECT_EQ(boss->status, Status::Block);
    EXPECT_EQ(shakes.count - before, c.shakes ? 1 : 0);
    EXPECT_EQ(pool->PoolSize("GroundCrack"), cracks) << "boss two leaves no crack";
  }
  // Landing on the ball gets no softer threshold.
  boss->status = Status::Attack;
  // A landing on the ball at 5 m/s stuns without a shake, so the ball counts as something to land
  // on under the same limit.
  boss->bossTriger->Velocity = {0.f, -5.f};
  const int before = shakes.count;
  boss->OnContactBegin(Under(*boss, ball->gameObject()));
  EXPECT_EQ(shakes.count, before);
  EXPECT_EQ(boss->status, Status::Block);
}

TEST_F(Boss2Test, AfterTheStunItHopsOnAndAfterAHurtToo) {
  Boss2* boss = Hopping(8.f);
  ASSERT_NE(boss, nullptr);
  boss->status = Status::Attack;
  boss->bossTriger->Velocity = Vector2::zero();
  boss->OnContactBegin(Under(*boss, Ground()));
  ASSERT_EQ(boss->status, Status::Block);
  // Stops 0.2 s before the stun's set end; the next wait of 0.4 s reaches 0.2 s beyond it. The
  // stun must end inside that window.
  leveltest::StepSeconds(attack->timeBlock - 0.2);
  EXPECT_EQ(boss->status, Status::Block);
  ASSERT_TRUE(Within(0.4, [&] { return boss->status == Status::Normal; }));
  // Only 0.1 s is allowed, so the hop must start with the end of the stun and not after a further
  // pause.
  EXPECT_TRUE(HopsWithin(*boss, 0.1)) << "hops at once";

  // Stunned again, stomped: hurt, then hopping.
  boss->status = Status::Attack;
  boss->OnContactBegin(Under(*boss, Ground()));
  ASSERT_EQ(boss->status, Status::Block);
  HoldBall(boss->transform()->position().xy() + Vector2{0.f, 1.7f});
  boss->CollisionBall(ball);
  EXPECT_EQ(boss->curHeart, 2);
  EXPECT_EQ(boss->status, Status::Hit);
  // Waits for the take-off instead of the status. Normal is then checked in the same frame, which
  // ties the first hop to the end of the hurt.
  ASSERT_TRUE(HopsWithin(*boss, 1.5)) << "hops as the hurt ends";
  EXPECT_EQ(boss->status, Status::Normal);
  EXPECT_FALSE(boss->Rg2D()->freezeRotation()) << "boss two never locks its rotation";
}

// Runs the whole chain without setting a status by hand: the boss meets the bound, turns and is
// marked as attacking in the air or on the ground, and is stunned at its next landing.
TEST_F(Boss2Test, HoppingIntoABoundItTurnsAndIsStunnedAtItsNextLanding) {
  Block("Bound", {3.f, 2.f}, {1.f, 4.f});
  Boss2* boss = Hopping(6.f);
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(Within(5.0, [&] { return boss->status == Status::Attack; })) << "hopped into the bound";
  // A positive speed points right, away from the bound at x = 3 that it reached from x = 6.
  EXPECT_GT(boss->EnemyMove()->curSpeed, 0.f);
  ASSERT_TRUE(Within(2.0, [&] { return boss->status == Status::Block; })) << "stunned where it came down";
}

}  // namespace

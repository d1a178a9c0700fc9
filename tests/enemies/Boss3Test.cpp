// Boss three from its prefab: landing on it while it rolls hurts the ball; at a bound it
// calls down one creep on the ball's side at height 5, and only that creep's death (also to
// an undying ball) stuns it; after the stun it stands, then rolls again.
#include <gtest/gtest.h>

#include <string>

#include "ball/BallUndie.h"
#include "enemies/Boss3.h"
#include "enemies/Boss3Creep.h"
#include "enemies/BossAttack3.h"
#include "enemies/EnemyMove.h"
#include "tests/enemies/BossTestSupport.h"

namespace {

using bosstest::Status;

// Tests here call Rolling first, since it is what fills `attack`; CallCreep goes through that
// pointer without a check.
class Boss3Test : public bosstest::BossFixture {
 protected:
  // Gives null when the prefab yields no boss. If the boss fails to roll within 4 s the
  // expectation is recorded but the boss is still returned, so a caller's null check does not
  // catch that case.
  Boss3* Rolling(float x) {
    Boss3* boss = FromPrefab<Boss3>("boss3", x, 1.1f);
    if (!boss) return nullptr;
    attack = boss->BossAttack3();
    EXPECT_TRUE(Within(4.0, [&] { return boss->status == Status::Normal; })) << "landed, stood, rolls";
    return boss;
  }
  // The creep the attack calls down, with the ball resting at `ballX`.
  Boss3Creep* CallCreep(Boss3* boss, float ballX) {
    // The ball goes down before the attack runs, because the creep's side is picked from where the
    // ball is. The status is set by hand, so no bound is needed to bring the boss to its attack.
    PutBall({ballX, 0.5f});
    boss->status = Status::Attack;
    // Ends what the attack controller may still have running, so that the call below is the one
    // that makes the creep. The creep is read straight after Attack returns, with no step between.
    attack->KillTween();
    attack->Attack({});
    return attack->Creep();
  }
  // Null until Rolling has found a boss.
  BossAttack3* attack = nullptr;
};

TEST_F(Boss3Test, TheCreepDropsOnTheBallsSideAtHeightFiveAndHeadsForIt) {
  Boss3* boss = Rolling(10.f);
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(attack, nullptr);
  for (const float side : {-1.f, 1.f}) {
    SCOPED_TRACE(side < 0 ? "ball on the left" : "ball on the right");
    // Read afresh in each pass, as the boss may have shifted. With the boss at x = 10 and side -1
    // the ball goes to 4 and the creep is expected at 9, one unit toward the ball.
    const float bossX = boss->transform()->position().x;
    Boss3Creep* creep = CallCreep(boss, bossX + side * 6.f);
    ASSERT_NE(creep, nullptr);
    EXPECT_NEAR(creep->transform()->position().x, bossX + side * 1.f, 1e-4f);
    EXPECT_NEAR(creep->transform()->position().y, 5.f, 1e-4f);
    EXPECT_EQ(creep->boss3(), boss);
    EXPECT_FLOAT_EQ(creep->EnemyMove()->speed, attack->Speed);
    // The product is positive just when the speed has the sign of the side: leftward, a negative
    // speed times -1.
    EXPECT_GT(creep->EnemyMove()->curSpeed * side, 0.f) << "sets off toward the ball";
    // The first creep is removed and a step run, so that the second pass meets a creep of its own.
    Destroy(creep->gameObject());
    leveltest::Step();
  }
}

TEST_F(Boss3Test, OnlyTheCreepsDeathStunsTheBossHoweverLongItLivesAndAnUndyingBallCounts) {
  Boss3* boss = Rolling(10.f);
  ASSERT_NE(boss, nullptr);
  for (const bool undying : {false, true}) {
    SCOPED_TRACE(undying ? "run into by an undying ball" : "stomped");
    Boss3Creep* creep = CallCreep(boss, 2.f);
    ASSERT_NE(creep, nullptr);
    leveltest::StepSeconds(5.0);
    EXPECT_EQ(boss->status, Status::Attack) << "standing while its creep lives";
    if (undying) {
      BallUndie* skill = ball->GetComponent<BallUndie>();
      if (!skill) skill = ball->gameObject()->AddComponent<BallUndie>();
      skill->isSkillActive = true;
      // The ball is held at the creep's left, level with it, and not on top as in the stomp below.
      // A stomp therefore cannot explain this death; the active skill has to.
      HoldBall(creep->transform()->position().xy() + Vector2{-0.9f, 0.f});
      creep->CollisionBall(ball);
      skill->isSkillActive = false;
    } else {
      HoldBall(creep->transform()->position().xy() + Vector2{0.f, 0.9f});
      creep->CollisionBall(ball);
    }
    EXPECT_FALSE(creep->gameObject()->activeSelf());
    EXPECT_EQ(boss->status, Status::Block);
    ball->Body()->SetGravityScale(3.f);
    leveltest::StepSeconds(0.2);
  }
  // The stun ends in standing, then rolling again.
  ASSERT_TRUE(Within(attack->timeBlock + 0.3, [&] { return boss->status == Status::Hello; }));
  ASSERT_TRUE(Within(3.5, [&] { return boss->status == Status::Normal; }));
  EXPECT_FALSE(boss->Rg2D()->freezeRotation()) << "free to roll";
}

TEST_F(Boss3Test, LandingOnItHurtsTheBallWhileItRollsBouncesOffWhileItStandsAndHurtsItWhenStunned) {
  Boss3* boss = Rolling(10.f);
  ASSERT_NE(boss, nullptr);
  struct Case {
    Status status;
    bool ballHurt;
    bool bossHurt;
  };
  for (const Case c : {Case{Status::Normal, true, false}, Case{Status::Attack, false, false}, Case{Status::Block, false, true}}) {
    SCOPED_TRACE("status " + std::to_string(static_cast<int>(c.status)));
    boss->status = c.status;
    // A hurt in the first case would carry over, so the ball's hearts and status are restored for
    // each status. The boss's hearts are not, and are compared with the count taken just before
    // the touch.
    flow->CurHeart = 3;
    ball->status = Ball::BallStatus::Active;
    const int hearts = boss->curHeart;
    HoldBall(boss->transform()->position().xy() + Vector2{0.f, 1.6f});
    boss->CollisionBall(ball);
    EXPECT_EQ(flow->CurHeart, c.ballHurt ? 2 : 3);
    EXPECT_EQ(boss->curHeart, hearts - (c.bossHurt ? 1 : 0));
    EXPECT_GT(ball->Body()->velocity().y, 0.f) << "bounced off in every case";
  }
}

TEST_F(Boss3Test, RollingIntoABoundItStopsStandsUpAndCallsOneCreep) {
  Block("Bound", {2.f, 2.f}, {1.f, 4.f});
  // The ball waits on the far side from the bound: the boss starts at 6 and meets the bound near
  // 2, so a creep on the ball's side has to appear to its right.
  PutBall({14.f, 0.5f});
  Boss3* boss = Rolling(6.f);
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(Within(4.0, [&] { return boss->status == Status::Attack; })) << "rolled into the bound";
  EXPECT_EQ(attack->Creep(), nullptr) << "the call comes first";
  ASSERT_TRUE(Within(4.0, [&] { return attack->Creep() != nullptr; }));
  EXPECT_NEAR(boss->Rg2D()->rotation(), 0.f, 0.5f) << "stood upright";
  EXPECT_TRUE(boss->Rg2D()->freezeRotation());
  EXPECT_GT(attack->Creep()->transform()->position().x, boss->transform()->position().x) << "on the ball's side";
  // Holding on to the first creep shows, 3 s later, that it was not replaced by a second one.
  Boss3Creep* first = attack->Creep();
  leveltest::StepSeconds(3.0);
  EXPECT_EQ(attack->Creep(), first) << "one creep per attack";
  EXPECT_EQ(boss->status, Status::Attack);
}

}  // namespace

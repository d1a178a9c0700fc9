// Boss one from its prefab: the leap at a bound, the volley after the crash (one bullet per
// fire point, in order, along each point's up direction), the stun and its end, and a stomp
// during the stun.
#include <gtest/gtest.h>

#include <string>

#include "enemies/Boss1.h"
#include "enemies/BossAttack1.h"
#include "enemies/EnemyMove.h"
#include "tests/enemies/BossTestSupport.h"

namespace {

using bosstest::Status;

class Boss1Test : public bosstest::BossFixture {
 protected:
  // Spawns the boss slightly above the ground and steps the game until it walks. It returns null
  // if the prefab fails to load, so each test asserts the result before using it. The attack
  // pointer is set here as well.
  Boss1* Standing(float x) {
    Boss1* boss = FromPrefab<Boss1>("boss1", x, 1.3f);
    if (!boss) return nullptr;
    attack = dynamic_cast<BossAttack1*>(boss->BossAttack());
    EXPECT_TRUE(Within(3.0, [&] { return boss->status == Status::Normal; })) << "landed, waited, walks";
    return boss;
  }
  // Belongs to the boss and is null until Standing has run.
  BossAttack1* attack = nullptr;
};

TEST_F(Boss1Test, TheVolleyLeavesAfterTheEndAnimationOneBulletPerPointInOrderThenTheStun) {
  Boss1* boss = Standing(8.f);
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(attack, nullptr);
  ASSERT_EQ(attack->lstFirePoint.size(), 4u);
  // Puts the boss straight into the attack state, so the volley can be tested without a bound or a
  // leap.
  boss->status = Status::Attack;
  int walkedAgain = 0;
  attack->Attack([&] { ++walkedAgain; });
  EXPECT_TRUE(attack->LastVolley().empty()) << "the end animation plays first";
  EXPECT_EQ(boss->status, Status::Attack);
  ASSERT_TRUE(Within(1.0, [&] { return !attack->LastVolley().empty(); }));
  EXPECT_EQ(boss->status, Status::Block);
  const auto& volley = attack->LastVolley();
  // Both lists are indexed together below, so a size mismatch has to stop the test here.
  ASSERT_EQ(volley.size(), attack->lstFirePoint.size());
  for (size_t i = 0; i < volley.size(); ++i) {
    SCOPED_TRACE("fire point " + std::to_string(i));
    ASSERT_TRUE(volley[i]);
    const Transform* point = attack->lstFirePoint[i].Get();
    const Vector2 at = volley[i]->transform()->position().xy();
    EXPECT_LT((at - point->position().xy()).Magnitude(), 0.25f) << "fired from its own point";
    const Vector2 v = volley[i]->GetComponent<Rigidbody2D>()->velocity();
    // For unit vectors a dot product above 0.99 allows a deviation of about 8 degrees.
    EXPECT_GT(Vector2::Dot(v.Normalized(), point->up()), 0.99f) << "along the point's up direction";
  }
  // The stun ends by itself, and the boss walks again.
  leveltest::StepSeconds(attack->timeBlock - 0.3);
  // Checked 0.3 s before timeBlock is over. The next wait allows 0.6 s, so the stun has to end
  // within about 0.3 s of its set length.
  EXPECT_EQ(boss->status, Status::Block);
  EXPECT_EQ(walkedAgain, 0);
  ASSERT_TRUE(Within(0.6, [&] { return boss->status == Status::Normal; }));
  EXPECT_EQ(walkedAgain, 1);
  // The rotation lock of the attack must be gone by the time the boss walks, or it would stay
  // upright for good.
  EXPECT_FALSE(boss->Rg2D()->freezeRotation());
}

// Two routes lead back to walking: the stun's timer, which runs the callback, and the end of the
// hurt animation, which does not. A stomp has to cancel the first, or the timer would fire in the
// middle of whatever the boss does next.
TEST_F(Boss1Test, AStompDuringTheStunCallsOffItsEndAndTheBossWalksAgainAfterTheHurt) {
  Boss1* boss = Standing(8.f);
  ASSERT_NE(boss, nullptr);
  boss->status = Status::Attack;
  int walkedAgain = 0;
  attack->Attack([&] { ++walkedAgain; });
  ASSERT_TRUE(Within(1.0, [&] { return boss->status == Status::Block; }));
  HoldBall(boss->transform()->position().xy() + Vector2{0.f, 1.8f});
  boss->CollisionBall(ball);
  EXPECT_EQ(boss->curHeart, 2);
  EXPECT_EQ(boss->status, Status::Hit);
  EXPECT_FALSE(attack->Tween().IsActive()) << "the stun's timed end is called off";
  ASSERT_TRUE(Within(1.5, [&] { return boss->status == Status::Normal; })) << "after the hurt animation";
  // Steps past the moment the cancelled timer would have fired, so a late callback would show in
  // the counter.
  leveltest::StepSeconds(attack->timeBlock + 0.5);
  EXPECT_EQ(walkedAgain, 0) << "the stun's end never came";
  EXPECT_EQ(flow->CurHeart, 3);
}

// Here the status changes without the timer being cancelled, so the timer does fire. Its handler
// must check for Block itself before it sets Normal and runs the callback.
TEST_F(Boss1Test, TheStunEndsInWalkingOnlyIfTheBossIsStillStunned) {
  Boss1* boss = Standing(8.f);
  ASSERT_NE(boss, nullptr);
  boss->status = Status::Attack;
  int walkedAgain = 0;
  attack->Attack([&] { ++walkedAgain; });
  ASSERT_TRUE(Within(1.0, [&] { return boss->status == Status::Block; }));
  boss->status = Status::Hit;  // something else has taken over meanwhile
  leveltest::StepSeconds(attack->timeBlock + 0.3);
  EXPECT_EQ(boss->status, Status::Hit);
  EXPECT_EQ(walkedAgain, 0);
}

TEST_F(Boss1Test, AtABoundItStraightensUpBeforeTheAttackThenLeapsCrashesAndFires) {
  Block("Bound", {2.f, 2.f}, {1.f, 4.f});
  Boss1* boss = Standing(5.5f);
  ASSERT_NE(boss, nullptr);
  boss->status = Status::Normal;
  // Starts tilted so that straightening up is visible: without it the rotation check below would
  // pass even if nothing turned the boss.
  boss->Rg2D()->SetRotation(25.f);
  // Created after the boss has landed from its spawn, so that only the attack's own landing can be
  // counted.
  leveltest::EventCounter<EventStruct::EventShakeCamera> shakes;
  ASSERT_TRUE(Within(3.0, [&] { return boss->EnemyMove()->curSpeed > 0.f; })) << "walked left into the bound and turned";
  EXPECT_EQ(boss->status, Status::Normal) << "it keeps walking while it straightens up";
  // The order is turn, straighten up while still Normal, then Attack, with at most 0.3 s between
  // the turn and the attack.
  ASSERT_TRUE(Within(0.3, [&] { return boss->status == Status::Attack; }));
  EXPECT_NEAR(boss->Rg2D()->rotation(), 0.f, 0.5f);
  EXPECT_TRUE(boss->Rg2D()->freezeRotation());
  float highest = 0.f;
  ASSERT_TRUE(Within(4.0, [&] {
    // The height is sampled on each step of the wait, because the peak is long past when the crash
    // sets Block.
    highest = std::max(highest, boss->transform()->position().y);
    return boss->status == Status::Block;
  })) << "the crash is the attack's blow";
  EXPECT_GT(highest, 4.f) << "a leap the ball can run under";
  EXPECT_EQ(shakes.count, 1) << "one hard landing";
  EXPECT_EQ(attack->LastVolley().size(), 4u);
}

}  // namespace

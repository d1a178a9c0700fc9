// Enemies in a running level: the stomp, side touches and turning, the chaser's eyes and its
// dead zone, the exploding enemy's two hurts, the undying skill, and the cheering after a loss.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ball/BallMove.h"
#include "ball/BallUndie.h"
#include "enemies/ColliderGetDame.h"
#include "enemies/EnemyBoom.h"
#include "enemies/EnemyFinePlayer.h"
#include "enemies/EnemyMove.h"
#include "enemies/EnemyNormal.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using Status = EnemyBase::EnemyStatus;

// The test level's ground top is y = 0 from x = -20 to 40; the ball starts at the origin.
class EnemyTest : public leveltest::LevelFixture {
 protected:
  // The base SetUp has to run first, since StartLevel and the steps after it work on the level
  // objects that it prepares. Each test body then begins half a second into a running level, not
  // on its first frame.
  void SetUp() override {
    LevelFixture::SetUp();
    StartLevel(0);
    leveltest::StepSeconds(0.5);
  }

  // An enemy from its prefab standing at `x`, with the given fields changed.
  GameObject* Spawn(const std::string& prefab, float x, const std::string& overrides = "") {
    // Half the enemy's height, used as its y so that it stands on the ground top at y = 0. Only
    // enemy_boom gets 0.45; any other prefab name gets 0.42.
    const float half = prefab == "enemy_boom" ? 0.45f : 0.42f;
    // `overrides` is pasted in as raw JSON members, so it must come without outer braces or a
    // leading comma; the comma is added here, and only when there is something to add.
    const std::string text = "{ \"name\": \"Foe\", \"prefab\": \"" + prefab + "\", \"position\": [" + std::to_string(x) +
                             ", " + std::to_string(half) + "]" + (overrides.empty() ? "" : ", " + overrides) + " }";
    LoadResult loaded = ContentLoader::LoadText(text, "enemy fixture", flow->CurMap->transform());
    EXPECT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
    return loaded.root;
  }
  // Null when the prefab did not load or has no EnemyNormal, so callers assert on the result
  // before using it.
  EnemyNormal* Walker(float x, const std::string& overrides = "") {
    GameObject* go = Spawn("enemy", x, overrides);
    return go ? go->GetComponent<EnemyNormal>() : nullptr;
  }
  // The ball held in the air at `at`, unmoving, so that a direct call shows only what the
  // enemy gave it.
  void HoldBall(Vector2 at) {
    PutBall(at);
    // Without gravity the vertical speed read after a direct call comes from the enemy alone, even
    // if a step runs in between.
    ball->Body()->SetGravityScale(0.f);
  }
  float BallVy() const { return ball->Body()->velocity().y; }
  float BallVx() const { return ball->Body()->velocity().x; }
  // The ball's take-off speed (m/s) from a full jump, and the knock of a touch.
  float JumpSpeed() const { return ball->BallMove()->force / ball->Body()->mass(); }
  // The push acts as a force over one fixed step, so the speed change is F·dt/m. The jump above is
  // different: its force counts as an impulse and is divided by the mass alone.
  float Knock(const EnemyBase& e) const { return e.forceBall * Time::fixedDeltaTime() / ball->Body()->mass(); }
};

TEST_F(EnemyTest, AStompCostsAHitPointAndBouncesTheBallOff) {
  struct Case {
    int heart;
    bool dies;
    bool extraPush;
  };
  // Hit points of 0 and -3 must die to one stomp just as 1 does, so death cannot depend on the
  // count landing exactly on zero. Only the enemy with 2 survives, with 1 left, and only it adds
  // the knock to the jump.
  for (const Case c : {Case{0, true, false}, Case{1, true, false}, Case{2, false, true}, Case{-3, true, false}}) {
    SCOPED_TRACE("heart " + std::to_string(c.heart));
    EnemyNormal* enemy = Walker(6.f, "\"components\": [ { \"type\": \"EnemyNormal\", \"heart\": " + std::to_string(c.heart) + " } ]");
    ASSERT_NE(enemy, nullptr);
    leveltest::Step();
    // Straight above the enemy, whose middle is at y = 0.42: the touch is judged by where the ball
    // is, so this position is what makes the call a stomp.
    HoldBall({6.f, 1.6f});
    enemy->CollisionBall(ball);
    EXPECT_EQ(enemy->gameObject()->activeSelf(), !c.dies);
    const float expected = JumpSpeed() + (c.extraPush ? Knock(*enemy) : 0.f);
    EXPECT_NEAR(BallVy(), expected, 1e-3f) << "the jump, and the upward knock only when it survives";
    EXPECT_EQ(flow->CurHeart, 3) << "a stomp never hurts the ball";
    if (!c.dies) {
      EXPECT_EQ(enemy->CurHeat(), c.heart - 1);
    }
    Destroy(enemy->gameObject());
    leveltest::Step();
  }
}

TEST_F(EnemyTest, ABallDroppedOnAnEnemyStompsIt) {
  EnemyNormal* enemy = Walker(6.f, "\"components\": [ { \"type\": \"EnemyMove\", \"speed\": 0.01 } ]");
  ASSERT_NE(enemy, nullptr);
  Ref<GameObject> foe(enemy->gameObject());
  PutBall({6.f, 3.f});
  // SecondsUntil gives a positive time when the condition came true within the limit, hence the
  // comparison with zero here and in the other waits.
  ASSERT_GT(leveltest::SecondsUntil([&] { return !foe->activeSelf(); }, 2.0), 0.0) << "the enemy goes";
  leveltest::Step();
  EXPECT_GT(BallVy(), 3.f) << "the ball springs off";
  EXPECT_EQ(flow->CurHeart, 3);
}

// An empty ray list leaves the enemy without eyes. It arrives as a plain walker, not a chaser, so
// the turn at the end is due to the touch and not to a change of target.
TEST_F(EnemyTest, ASideTouchHurtsTheBallKnocksItAwayAndTurnsTheWalker) {
  // The ball rests at x = 0; the enemy walks left into it.
  EnemyNormal* enemy = Walker(3.f, "\"components\": [ { \"type\": \"EnemyFinePlayer\", \"lstRaycaster2D\": [] } ]");
  ASSERT_NE(enemy, nullptr);
  PutBall({0.f, 0.5f});
  ASSERT_GT(leveltest::SecondsUntil([&] { return flow->CurHeart < 3; }, 4.0), 0.0);
  EXPECT_LT(BallVx(), 0.f) << "the ball is knocked away from the enemy";
  EXPECT_EQ(flow->CurHeart, 2);
  EXPECT_EQ(ball->status, Ball::BallStatus::Protect);
  // The sign of curSpeed is the walking direction: negative is left, positive is right.
  EXPECT_GT(enemy->EnemyMove()->curSpeed, 0.f) << "walking toward the ball, it turns back";
}

TEST_F(EnemyTest, TheKnockOfASideTouchPointsAwayFromTheEnemy) {
  EnemyNormal* enemy = Walker(6.f);
  ASSERT_NE(enemy, nullptr);
  leveltest::Step();
  for (const float side : {-1.f, 1.f}) {
    // One unit to the side and about level with the enemy's middle, so this counts as a side touch
    // and not as a stomp.
    HoldBall({6.f + side * 1.0f, 0.5f});
    enemy->CollisionBall(ball);
    EXPECT_NEAR(BallVx(), side * Knock(*enemy), 1e-3f);
    EXPECT_NEAR(Knock(*enemy), 0.8f, 1e-4f) << "40 N for one 0.02 s step on the 1 kg ball";
  }
  // Protection stops the loss of a heart but not the push: the speed check in the loop holds for
  // both touches, while only the first one costs a heart.
  EXPECT_EQ(flow->CurHeart, 2) << "the second touch came while the ball was protected";
}

TEST_F(EnemyTest, AWalkerTurnsAtWallsAndBoundsButNotOnTheGround) {
  EnemyNormal* enemy = Walker(10.f, "\"components\": [ { \"type\": \"EnemyFinePlayer\", \"lstRaycaster2D\": [] } ]");
  ASSERT_NE(enemy, nullptr);
  // A wall on its left and a bound (trigger-free, tagged) on its right.
  LoadResult wall = ContentLoader::LoadText(
      R"({ "name": "Wall", "position": [7, 1], "components": [ { "type": "BoxCollider2D", "size": [1, 2] } ] })", "wall",
      flow->CurMap->transform());
  LoadResult bound = ContentLoader::LoadText(
      R"({ "name": "Edge", "tag": "Bound", "position": [13, 1], "components": [ { "type": "BoxCollider2D", "size": [1, 2] } ] })",
      "bound", flow->CurMap->transform());
  ASSERT_TRUE(wall.ok() && bound.ok());
  ASSERT_GT(leveltest::SecondsUntil([&] { return enemy->EnemyMove()->curSpeed > 0.f; }, 4.0), 0.0) << "turned at the wall";
  EXPECT_EQ(enemy->status, Status::Normal);
  ASSERT_GT(leveltest::SecondsUntil([&] { return enemy->EnemyMove()->curSpeed < 0.f; }, 6.0), 0.0) << "turned at the bound";
  // The wall covers x = 6.5 to 7.5 and the bound 12.5 to 13.5, so an enemy that turned at both has
  // its middle in the gap between them.
  const float x = enemy->transform()->position().x;
  EXPECT_GT(x, 7.5f);
  EXPECT_LT(x, 12.5f);
}

TEST_F(EnemyTest, TheEyesSetTheChaseAndTheChaserCoastsWithinOneUnit) {
  EnemyNormal* enemy = Walker(6.f);
  ASSERT_NE(enemy, nullptr);
  PutBall({0.f, 0.5f});
  leveltest::Step(3);
  EXPECT_EQ(enemy->status, Status::TargetPlayer) << "the ball is 6 units away, in the left rays";
  // The ball is now about 21 units away. The chase has to end by itself within a few steps, with
  // no event telling the enemy that the ball has gone.
  PutBall({-15.f, 0.5f});
  leveltest::Step(3);
  EXPECT_EQ(enemy->status, Status::Normal) << "out of sight";

  EnemyMove* move = enemy->EnemyMove();
  Rigidbody2D* body = enemy->Rg2D();
  const Vector2 at = enemy->transform()->position().xy();
  // curSpeed and the body's velocity get values that disagree, so any command from MoveTarget
  // would show in at least one of them. No step runs between the calls below, so physics cannot
  // change either value.
  move->curSpeed = -move->speed;
  body->SetVelocity({0.3f, 0.f});
  move->MoveTarget({at.x + 0.9f, at.y});
  EXPECT_FLOAT_EQ(move->curSpeed, -move->speed) << "within the dead zone nothing is commanded";
  EXPECT_FLOAT_EQ(body->velocity().x, 0.3f);
  // Two units is beyond the dead zone of one unit, so the full speed is commanded at once, in
  // curSpeed and on the body alike.
  move->MoveTarget({at.x + 2.f, at.y});
  EXPECT_FLOAT_EQ(move->curSpeed, move->speed);
  EXPECT_FLOAT_EQ(body->velocity().x, move->speed);
  move->MoveTarget({at.x - 1.5f, at.y});
  EXPECT_FLOAT_EQ(body->velocity().x, -move->speed);
}

TEST_F(EnemyTest, AfterTheLossEnemiesCheerAndNeitherTurnNorLook) {
  EnemyNormal* enemy = Walker(6.f);
  ASSERT_NE(enemy, nullptr);
  leveltest::Step();
  // Status and velocity are checked with no step in between, so the enemy has to react inside the
  // dispatch itself.
  EventDispatcher::Dispatch(EventStruct::PlayerLoser{});
  EXPECT_EQ(enemy->status, Status::Happy);
  EXPECT_FLOAT_EQ(enemy->Rg2D()->velocity().x, 0.f);
  // The body stops but curSpeed need not be zero. It is remembered here so that a turn during the
  // next second would show as a changed sign.
  const float speed = enemy->EnemyMove()->curSpeed;
  PutBall({3.f, 0.5f});  // in sight
  ball->SetUpBallLose();
  leveltest::StepSeconds(1.0);
  EXPECT_EQ(enemy->status, Status::Happy);
  EXPECT_FLOAT_EQ(enemy->EnemyMove()->curSpeed, speed);
  EXPECT_NEAR(enemy->transform()->position().x, 6.f, 0.05f) << "it stands";
}

TEST_F(EnemyTest, UndyingKillsAnOrdinaryEnemyFromAnySide) {
  BallUndie* undie = ball->GetComponent<BallUndie>();
  ASSERT_NE(undie, nullptr);
  // Left, right and below; a stomp from above is left out because it would also bounce the ball.
  // The enemy has 3 hit points, so dying at one touch shows that the undying skill does not count
  // them.
  for (const Vector2 offset : {Vector2{-1.f, 0.f}, Vector2{1.f, 0.f}, Vector2{0.f, -1.f}}) {
    EnemyNormal* enemy = Walker(6.f, "\"components\": [ { \"type\": \"EnemyNormal\", \"heart\": 3 } ]");
    ASSERT_NE(enemy, nullptr);
    leveltest::Step();
    undie->TurnOn();
    // The offset from below puts the ball at y = -0.6, inside the ground. That is harmless because
    // the checks follow the direct call with no physics step between.
    HoldBall(Vector2{6.f, 0.4f} + offset);
    enemy->CollisionBall(ball);
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    EXPECT_NEAR(BallVx(), 0.f, 1e-5f) << "no push";
    EXPECT_NEAR(BallVy(), 0.f, 1e-5f);
    Destroy(enemy->gameObject());
  }
  EXPECT_EQ(flow->CurHeart, 3);
}

TEST_F(EnemyTest, AnEnemyRevivedKeepsItsHitPoints) {
  EnemyNormal* enemy = Walker(6.f, "\"components\": [ { \"type\": \"EnemyNormal\", \"heart\": 2 } ]");
  ASSERT_NE(enemy, nullptr);
  leveltest::Step();
  HoldBall({6.f, 1.6f});
  enemy->CollisionBall(ball);
  // Switching the object off and on must not refill the hit points. The first stomp took 2 to 1;
  // had the count gone back to 2, the second stomp below would leave the enemy alive.
  enemy->gameObject()->SetActive(false);
  enemy->gameObject()->SetActive(true);
  leveltest::Step();
  EXPECT_EQ(enemy->CurHeat(), 1);
  HoldBall({6.f, 1.6f});
  enemy->CollisionBall(ball);
  EXPECT_FALSE(enemy->gameObject()->activeSelf());
}

class BoomTest : public EnemyTest {
 protected:
  // The bomb hardly walks, at 0.01 units a second, so its distance to a ball placed beside it
  // stays the same while the fuse burns.
  EnemyBoom* Bomb(float x) {
    GameObject* go = Spawn("enemy_boom", x, "\"components\": [ { \"type\": \"EnemyMove\", \"speed\": 0.01 } ]");
    return go ? go->GetComponent<EnemyBoom>() : nullptr;
  }
  // Seconds of the fuse animation on the prefab's skeleton.
  static constexpr double kFuse = 1.2;
};

TEST_F(BoomTest, ASideTouchHurtsAtOnceAndTheBlastHurtsAnUnprotectedBallAgain) {
  EnemyBoom* bomb = Bomb(6.f);
  ASSERT_NE(bomb, nullptr);
  Ref<GameObject> foe(bomb->gameObject());
  leveltest::Step();
  HoldBall({5.f, 0.5f});
  bomb->CollisionBall(ball);
  EXPECT_EQ(flow->CurHeart, 2) << "the touch hurts at once";
  EXPECT_EQ(bomb->status, Status::Block);
  EXPECT_TRUE(bomb->FuseLit());
  // Lighting the fuse and opening the blast are separate phases: the touch starts the first, and
  // the second follows only when the fuse has burnt down.
  EXPECT_FALSE(bomb->BlastOpen());
  // The protection of the first hurt is over by the time the fuse has burnt (set at once
  // here: the ball stays in the zone).
  ball->status = Ball::BallStatus::Active;
  // The touch has just knocked the ball away, so it is put back at rest inside the blast zone.
  HoldBall({5.f, 0.5f});
  // The blast has to open between 1.1 and 1.5 seconds after the touch; opening too early fails as
  // well as not opening.
  ASSERT_GT(leveltest::SecondsUntil([&] { return bomb->BlastOpen(); }, kFuse + 0.3), kFuse - 0.1);
  leveltest::Step(3);
  EXPECT_EQ(flow->CurHeart, 1) << "the blast hurts the ball inside it";
  ASSERT_GT(leveltest::SecondsUntil([&] { return !foe->activeSelf(); }, 0.5), 0.0);
}

TEST_F(BoomTest, TheBlastSparesAProtectedBallAndOneOutsideIt) {
  for (const bool inside : {true, false}) {
    SCOPED_TRACE(inside ? "protected, inside" : "unprotected, outside");
    EnemyBoom* bomb = Bomb(6.f);
    ASSERT_NE(bomb, nullptr);
    leveltest::Step();
    // The round before leaves the ball hurt and perhaps protected, so both status and hearts are
    // reset; otherwise the touch below might cost nothing.
    ball->status = Ball::BallStatus::Active;
    flow->CurHeart = 3;
    HoldBall({5.f, 0.5f});
    bomb->CollisionBall(ball);
    ASSERT_EQ(flow->CurHeart, 2);
    if (!inside) {
      // Protection is taken off so that distance alone, ten units from the bomb, can be what
      // spares the ball.
      ball->status = Ball::BallStatus::Active;
      HoldBall({-4.f, 0.5f});
    }
    leveltest::StepSeconds(kFuse + 0.4);
    EXPECT_EQ(flow->CurHeart, 2);
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
    Destroy(bomb->gameObject());
    leveltest::Step();
  }
}

TEST_F(BoomTest, AStompToItsLastHitPointLightsTheFuseAndTheUndyingBallDoesNotStopIt) {
  EnemyBoom* bomb = Bomb(6.f);
  ASSERT_NE(bomb, nullptr);
  leveltest::Step();
  ball->GetComponent<BallUndie>()->TurnOn();
  HoldBall({6.f, 1.6f});
  bomb->CollisionBall(ball);
  EXPECT_TRUE(bomb->FuseLit());
  // An EnemyNormal dies at once to the undying ball. The bomb stays active with its fuse lit and
  // goes only after the blast.
  EXPECT_TRUE(bomb->gameObject()->activeSelf()) << "it does not simply die to the undying ball";
  EXPECT_NEAR(BallVy(), JumpSpeed(), 1e-3f) << "the ball jumps off";
  EXPECT_EQ(flow->CurHeart, 3);
  leveltest::StepSeconds(kFuse + 0.4);
  EXPECT_FALSE(bomb->gameObject()->activeSelf());
  EXPECT_EQ(flow->CurHeart, 3) << "the undying ball is protected from the blast";
}

TEST_F(EnemyTest, ADamageBodyHurtsByContactOrByEntryAsSet) {
  struct Case {
    bool onCollider, onTrigger, trigger;
    int lost;
  };
  // The flag has to match the kind of collider: OnCollider works on a solid box and OnTrigger on a
  // trigger. The last case sets OnCollider on a trigger and so costs nothing.
  for (const Case c : {Case{true, false, false, 2}, Case{false, false, false, 0}, Case{false, true, true, 2}, Case{true, false, true, 0}}) {
    ball->status = Ball::BallStatus::Active;
    flow->CurHeart = 3;
    const std::string text = std::string(R"({ "name": "Thorn", "position": [6, 0.5], "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": )") +
                             (c.trigger ? "true" : "false") + R"( }, { "type": "ColliderGetDame", "dame": 2, "OnCollider": )" +
                             (c.onCollider ? "true" : "false") + R"(, "OnTrigger": )" + (c.onTrigger ? "true" : "false") + " } ] }";
    LoadResult thorn = ContentLoader::LoadText(text, "thorn", flow->CurMap->transform());
    ASSERT_TRUE(thorn.ok());
    HoldBall({4.8f, 0.6f});  // in the air, where nothing brakes it
    // At 4 units a second for 0.6 seconds the ball could cover 2.4 units, enough to reach the
    // box's left face at x = 5.5 and, for a trigger, to pass right through. Even so the damage of
    // 2 is taken once.
    ball->Body()->SetVelocity({4.f, 0.f});
    leveltest::StepSeconds(0.6);
    EXPECT_EQ(3 - flow->CurHeart, c.lost) << c.onCollider << c.onTrigger << c.trigger;
    Destroy(thorn.root);
    leveltest::Step();
  }
}

}  // namespace

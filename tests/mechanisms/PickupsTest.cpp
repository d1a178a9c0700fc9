/*
 * Plays coin and heart pickups in a running level by putting the ball on the objects and watching
 * what is credited, and when. The fixture starts the level first and then looks up the map's coin
 * and heart and the counter that the coin icons fly to. A coin has two stages, contact and the
 * later landing of its icon, so the tests read the totals both in between and afterwards. A heart
 * takes effect within the first steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "level/CollecItemTarget.h"
#include "level/CollectItemController.h"
#include "mechanisms/ChasingCoin.h"
#include "mechanisms/CoinCS.h"
#include "mechanisms/HeartCS.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using leveltest::SecondsUntil;
using leveltest::Step;
using leveltest::StepSeconds;

class PickupsTest : public leveltest::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    StartLevel(0);
    StepSeconds(1.5);
    coin = MapObject("Coin");
    heart = MapObject("Heart");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use both
    // pointers unchecked.
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(heart, nullptr);
    coinCounter = CollectItemController::Instance()->posCoin->gameObject()->GetComponent<CollecItemTarget>();
  }
  // A second object tagged like the ball, with its own trigger-reaching collider.
  GameObject* SecondPlayerCollider(Vector2 at) {
    GameObject* other = GameObject::Create("PlayerPart");
    other->tag = "Player";
    other->transform()->SetPosition({at.x, at.y, 0.f});
    auto* rb = other->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    other->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    return other;
  }

  GameObject* coin = nullptr;
  GameObject* heart = nullptr;
  CollecItemTarget* coinCounter = nullptr;
};

TEST_F(PickupsTest, ACoinIsCreditedOnlyWhenItsIconLandsOnTheCounter) {
  const int purse = Amount(ItemID::Coin);
  const float coinY = coin->transform()->position().y;
  // The raw pointer would dangle once the coin is destroyed. The Ref reads as null then, which is
  // how the test sees that the coin is gone.
  Ref<GameObject> picked(coin);
  PutBall({-6.f, 4.f});
  Step(2);
  EXPECT_TRUE(coin->GetComponent<CoinCS>()->trigerWithPlayer);
  EXPECT_EQ(Amount(ItemID::Coin), purse) << "not at the moment of contact";
  StepSeconds(0.1);
  EXPECT_EQ(picked.Get(), nullptr) << "the coin hops up and goes; its icon flies";
  EXPECT_EQ(Amount(ItemID::Coin), purse);
  EXPECT_EQ(flow->CoinInGame, 0);
  // The wait ends at the first change of the purse, whatever its size, and the exact sum is
  // checked after it.
  ASSERT_GT(SecondsUntil([&] { return Amount(ItemID::Coin) != purse; }, 1.0), 0.0);
  EXPECT_EQ(Amount(ItemID::Coin), purse + 50);
  EXPECT_EQ(flow->CoinInGame, 50);
  EXPECT_EQ(coinCounter->Collected(), 1) << "one icon, whatever the amount";
  (void)coinY;
}

TEST_F(PickupsTest, ACoinIsPickedUpOnceWhateverTheBallIsDoing) {
  ball->SetUpBallLose();
  ASSERT_FALSE(ball->IsPlaying());
  // Two bodies with the player tag reach the coin together. Crediting each of them would give 100
  // coins and two icons instead of 50 and one.
  SecondPlayerCollider({-6.f, 4.f});
  PutBall({-6.f, 4.2f});
  StepSeconds(1.0);
  EXPECT_EQ(flow->CoinInGame, 50) << "a lost ball still collects, and two player colliders collect once";
  EXPECT_EQ(coinCounter->Collected(), 1);
}

TEST_F(PickupsTest, ACoinOnTheMoveHopsUpBeforeItFlies) {
  CoinCS* coinCS = coin->GetComponent<CoinCS>();
  // An amount other than the usual 50 shows that the sum is taken from this field.
  coinCS->amount = 7;
  const float y = coin->transform()->position().y;
  PutBall({-6.f, 4.f});
  // The hop is read after three steps, while the coin still exists; a little later it is destroyed
  // and only its icon is left.
  Step(3);
  EXPECT_GT(coin->transform()->position().y, y + 0.3f);
  StepSeconds(1.0);
  EXPECT_EQ(flow->CoinInGame, 7);
}

TEST_F(PickupsTest, AHeartGivesALifeAndTwoSecondsOfBlinkingProtection) {
  flow->CurHeart = 1;
  Ref<GameObject> picked(heart);
  PutBall({-10.f, 4.f});
  Step(2);
  EXPECT_EQ(flow->CurHeart, 2);
  EXPECT_EQ(ball->status, Ball::BallStatus::Protect);
  Step();
  EXPECT_EQ(picked.Get(), nullptr);
  StepSeconds(1.0);
  EXPECT_LT(ball->Alpha(), 1.f) << "it blinks";
  // About 1 s has gone by already, so a wait of 0.5 to 1.5 s places the end of the protection
  // between 1.5 and 2.5 s after the pickup.
  ASSERT_GT(SecondsUntil([&] { return ball->status == Ball::BallStatus::Active; }, 1.5), 0.5);
  EXPECT_EQ(flow->CurHeart, 2);
}

TEST_F(PickupsTest, ABallOutOfPlayLeavesTheHeart) {
  ball->SetUpBallLose();
  PutBall({-10.f, 4.f});
  Step(3);
  EXPECT_EQ(flow->CurHeart, 3);
  EXPECT_NE(MapObject("Heart"), nullptr);
}

TEST_F(PickupsTest, ACaughtCoinChasesTheBallAtItsSpeedAndIsPickedUpOnArrival) {
  ChasingCoin* chase = coin->GetComponent<ChasingCoin>();
  ASSERT_NE(chase, nullptr);
  EXPECT_EQ(coin->tag, "Coin");
  PutBall({-2.f, 4.f});
  // Held without gravity at the coin's own height, the ball makes the chase run straight along x,
  // so y must stay at 4.
  ball->Body()->SetGravityScale(0.f);
  StepSeconds(0.5);
  EXPECT_NEAR(coin->transform()->position().x, -6.f, 1e-4f) << "not caught: it stays";
  chase->Catch();
  const float speed = chase->speed;
  StepSeconds(0.2);
  // Expected travel is speed times 0.2 s; the slack is what the coin covers in 0.03 s, so it
  // scales with the speed.
  EXPECT_NEAR(coin->transform()->position().x, -6.f + speed * 0.2f, speed * 0.03f);
  EXPECT_NEAR(coin->transform()->position().y, 4.f, 1e-3f);
  EXPECT_EQ(chase->target.Get(), ball->transform());
  ASSERT_GT(SecondsUntil([&] { return flow->CoinInGame > 0; }, 3.0), 0.0);
}

}  // namespace

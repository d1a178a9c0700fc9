/*
 * Follows the icons that fly from a reward to the coin or heart counter. The controller takes
 * icons from its pool or makes new ones, they scatter and fly, and on landing each bumps the
 * CollecItemTarget it was sent to and goes back to the pool. The caller's callback comes with the
 * last landing. The fixture builds the level scene and runs one step before it looks up the
 * controller and its two counters; the tests then move time on by hand and count icons, bumps and
 * idle pool entries.
 */
#include "level/CollectItemController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/CollecItemTarget.h"
#include "level/CollectItemDisplay.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using leveltest::SecondsUntil;
using leveltest::Step;
using leveltest::StepSeconds;

class CollectItemTest : public leveltest::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    BuildLevelScene();
    Step();
    counter = CollectItemController::Instance();
    ASSERT_NE(counter, nullptr);
    coins = counter->posCoin->gameObject()->GetComponent<CollecItemTarget>();
    hearts = counter->posHeart->gameObject()->GetComponent<CollecItemTarget>();
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(hearts, nullptr);
  }
  // Icons made so far (every copy lives under a counter or idles in the pool).
  int IconsMade() const {
    int made = 0;
    // The icon the others are copied from can turn up in this walk too; the comparison adds 0 for
    // it and 1 for any other icon.
    for (const auto& object : World::Get().AllObjects())
      if (object && !object->IsDestroyRequested() && !object->IsTemplate())
        if (auto* icon = object->GetComponent<CollectItemDisplay>()) made += icon != counter->collecPref.Get();
    return made;
  }

  CollectItemController* counter = nullptr;
  CollecItemTarget* coins = nullptr;
  CollecItemTarget* hearts = nullptr;
};

TEST_F(CollectItemTest, AtMostFiveIconsFlyAndTheCallbackRunsOnceWithTheLast) {
  struct Case {
    int amount;
    int icons;
    int callbacks;
  };
  // Icons are the amount capped at five, so 120 coins still send 5. With 0 or a negative amount
  // nothing flies and the callback is not run at all.
  const Case cases[] = {{1, 1, 1}, {3, 3, 1}, {5, 5, 1}, {120, 5, 1}, {0, 0, 0}, {-2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("amount " + std::to_string(c.amount));
    // The fixture is rebuilt by hand for each case: icons idling in the pool from the case before
    // would be counted by IconsMade.
    TearDown();
    SetUp();
    int calls = 0;
    int landedWhenCalled = -1;
    counter->GetColectionUI(ItemStack(ItemID::Coin, c.amount), {960.f, 540.f, 0.f}, [&] {
      ++calls;
      landedWhenCalled = coins->Collected();
    });
    EXPECT_EQ(IconsMade(), c.icons);
    EXPECT_EQ(calls, 0) << "nothing is booked before an icon lands";
    StepSeconds(CollectItemDisplay::kScatterSeconds + 0.7);
    EXPECT_EQ(calls, c.callbacks);
    EXPECT_EQ(coins->Collected(), c.icons) << "the counter bumps once per icon";
    if (c.callbacks) {
      EXPECT_EQ(landedWhenCalled, c.icons) << "the callback comes with the last icon";
    }
    EXPECT_EQ(static_cast<int>(counter->QueueItemDisplay().size()), c.icons) << "landed icons go back to the pool";
  }
}

TEST_F(CollectItemTest, ThePoolGrowsOnlyWhenMoreIconsFlyThanItHolds) {
  counter->GetColectionUI(ItemStack(ItemID::Coin, 5), {100.f, 100.f, 0.f}, nullptr);
  // Long enough for all five to land, so that the next call finds a full pool.
  StepSeconds(1.3);
  ASSERT_EQ(counter->QueueItemDisplay().size(), 5u);
  counter->GetColectionUI(ItemStack(ItemID::Coin, 5), {100.f, 100.f, 0.f}, nullptr);
  counter->GetColectionUI(ItemStack(ItemID::Coin, 5), {200.f, 100.f, 0.f}, nullptr);
  // The first of the two calls empties the pool of five, the second finds none idle and makes five
  // more: 5 + 5 = 10.
  EXPECT_EQ(IconsMade(), 10);
  StepSeconds(1.3);
  EXPECT_EQ(counter->QueueItemDisplay().size(), 10u);
  counter->GetColectionUI(ItemStack(ItemID::Coin, 3), {100.f, 100.f, 0.f}, nullptr);
  EXPECT_EQ(IconsMade(), 10) << "idle icons are reused";
}

TEST_F(CollectItemTest, HeartsFlyToTheHeartCounterAndEverythingElseToTheCoinCounter) {
  EXPECT_EQ(counter->GetRectTarget(ItemID::Heart), counter->posHeart.Get());
  EXPECT_EQ(counter->GetRectTarget(ItemID::Coin), counter->posCoin.Get());
  EXPECT_EQ(counter->GetRectTarget(ItemID::Ball_3), counter->posCoin.Get());
  counter->GetColectionUI(ItemStack(ItemID::Heart, 2), {300.f, 300.f, 0.f}, nullptr);
  StepSeconds(1.3);
  EXPECT_EQ(hearts->Collected(), 2);
  EXPECT_EQ(coins->Collected(), 0);
}

TEST_F(CollectItemTest, AFlightFromTheLevelStartsWhereThePointIsOnScreenAndEndsOnTheCounter) {
  const Vector3 world{3.f, 2.f, 0.f};
  // The point lies in the level, so the start on screen has to come from the main camera's
  // projection, worked out separately below.
  counter->GetCollection(ItemStack(ItemID::Coin, 1), world, nullptr);
  CollectItemDisplay* icon = counter->LastHandedOut();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->transform()->parent(), counter->posCoin.Get());
  const Vector2 expected = Camera::main()->WorldToScreenPoint(world.xy(), Canvas::ScreenSize());
  // Read before any step, while the icon is still where its flight starts.
  const Vector2 start = RectTransform::FrameOf(icon->transform()).ScreenCenter();
  EXPECT_NEAR(start.x, expected.x, 1.f);
  EXPECT_NEAR(start.y, expected.y, 1.f);
  EXPECT_EQ(icon->image->sprite, data->GetItemDataByID(ItemID::Coin)->Icon());
  StepSeconds(icon->timeTarget * 0.5);
  EXPECT_TRUE(icon->IsFlying());
  // The second half of the flight plus 0.05 s of margin, so the icon has landed and been switched
  // off.
  StepSeconds(icon->timeTarget * 0.5 + 0.05);
  EXPECT_FALSE(icon->gameObject()->activeSelf());
  EXPECT_EQ(coins->Collected(), 1);
}

TEST_F(CollectItemTest, TheCounterBumpsUpAndBack) {
  coins->GetItemCollection();
  StepSeconds(0.05);
  EXPECT_GT(coins->transform()->localScale().x, 1.f);
  StepSeconds(0.1);
  // Compared exactly: 0.15 s after the bump began the scale has to be back at one, not just close
  // to it.
  EXPECT_EQ(coins->transform()->localScale(), Vector3::one());
}

TEST_F(CollectItemTest, TheScatterIsFortyToNinetyNineUnitsEitherWay) {
  CollectItemDisplay* icon = counter->GetQueue();
  std::set<bool> signs;
  // 200 draws give 400 numbers, enough for both signs to turn up. Zero cannot blur the sign check,
  // since a size below 40 already fails.
  for (int i = 0; i < 200; ++i) {
    const Vector3 v = icon->GetRandomVector();
    for (float c : {v.x, v.y}) {
      EXPECT_GE(std::fabs(c), 40.f);
      EXPECT_LE(std::fabs(c), 99.f);
      EXPECT_EQ(c, std::round(c));
      signs.insert(c > 0.f);
    }
    EXPECT_EQ(v.z, 0.f);
  }
  EXPECT_EQ(signs.size(), 2u);
}

}  // namespace

/*
 * Checks the helper functions in Extentions, mostly through tables of inputs and expected results.
 * Index lookup, direction, time and item helpers are plain calls that need no scene. Those that
 * act on UI components, tweens or item data run on the core fixture, where the tests also pass
 * null pointers and ended handles to show that such calls do nothing.
 */
#include "core/Extentions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/core/CoreTestSupport.h"

namespace {

// Compares addresses, so the helper has to return the element itself and not an equal one. With
// three elements, -1 gives the element at index 2, while 3 and -2 are out of range and give null.
// For an empty list even -1 gives null.
TEST(ExtentionsTest, GetObjByIndexCountsMinusOneAsTheLast) {
  std::vector<int> three{10, 20, 30};
  struct Case {
    int index;
    const int* expected;
  };
  const Case cases[] = {
      {0, &three[0]}, {2, &three[2]}, {-1, &three[2]}, {3, nullptr}, {-2, nullptr}, {100, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(Extentions::GetObjByIndex(three, c.index), c.expected) << "index " << c.index;

  std::vector<int> none;
  EXPECT_EQ(Extentions::GetObjByIndex(none, -1), nullptr);
  EXPECT_EQ(Extentions::GetObjByIndex(none, 0), nullptr);

  std::array<std::string, 2> names{"a", "b"};
  ASSERT_NE(Extentions::GetObjByIndex(names, -1), nullptr);
  EXPECT_EQ(*Extentions::GetObjByIndex(names, -1), "b");
}

TEST(ExtentionsTest, GetDirectionColliderFollowsTheThresholds) {
  const Vector2 c{1.f, 2.f};
  // A point at `deg` degrees from straight down, turning towards +x (positive) or -x.
  auto at = [&c](float deg) {
    // An angle of 0 gives (1, -1), three units below the centre, and 90 gives about (4, 2), to its
    // right.
    const float r = deg * Mathf::Deg2Rad;
    return c + Vector2{std::sin(r), -std::cos(r)} * 3.f;
  };
  struct Case {
    Vector2 pos;
    // Half the width, in degrees, of the cones around straight up and straight down; the border
    // belongs to the cone.
    float topbotton;
    // The same for the cones around left and right.
    float leftright;
    Direct expected;
    const char* what;
  };
  // The cones are tried in order, with the bottom first and the top before the sides. A point 50
  // degrees off down misses a bottom cone of 45 but lies 40 from the right, so it is Right; with
  // 55 the bottom cone takes it. Left is also the answer when no cone matches, even for a point on
  // the right such as at(150) with 20 and 20.
  const Case cases[] = {
      {c + Vector2{0, -1}, 45, 45, Direct::Bottom, "straight below"},
      {c + Vector2{0, 1}, 45, 45, Direct::Top, "straight above"},
      {c + Vector2{1, 0}, 45, 45, Direct::Right, "straight right"},
      {c + Vector2{-1, 0}, 45, 45, Direct::Left, "straight left"},
      {at(50), 45, 45, Direct::Right, "50 deg off down, right side"},
      {at(-50), 45, 45, Direct::Left, "50 deg off down, left side"},
      {at(50), 55, 35, Direct::Bottom, "the same point with an enemy's thresholds"},
      {at(-50), 55, 35, Direct::Bottom, "the same, left side"},
      {at(44), 45, 45, Direct::Bottom, "just inside the bottom cone"},
      {c + Vector2{1, -1}, 45, 45, Direct::Bottom, "on the border: bottom wins"},
      {c + Vector2{1, 1}, 45, 45, Direct::Top, "on the upper border: top before the sides"},
      {c, 45, 45, Direct::Bottom, "the centre itself"},
      {at(150), 20, 65, Direct::Right, "30 deg off up, past a narrow top cone, inside a wide side cone"},
      {at(150), 20, 20, Direct::Left, "outside every cone"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(Extentions::GetDirectionCollider(c, k.pos, k.topbotton, k.leftright), k.expected) << k.what;
  EXPECT_EQ(Extentions::GetDirectionCollider(Vector3{1, 2, 5}, Vector3{1, 1, -3}, 45, 45), Direct::Bottom)
      << "depth plays no part";
}

TEST(ExtentionsTest, GetVecterDirectGivesUnitVectors) {
  EXPECT_EQ(Extentions::GetVecterDirect(Direct::Top), (Vector2{0, 1}));
  EXPECT_EQ(Extentions::GetVecterDirect(Direct::Bottom), (Vector2{0, -1}));
  EXPECT_EQ(Extentions::GetVecterDirect(Direct::Right), (Vector2{1, 0}));
  EXPECT_EQ(Extentions::GetVecterDirect(Direct::Left), (Vector2{-1, 0}));
  EXPECT_EQ(Extentions::GetVecterDirect(Direct::None), (Vector2{0, 0}));
  // A number cast to the enum gets the zero vector, just as None does.
  EXPECT_EQ(Extentions::GetVecterDirect(static_cast<Direct>(9)), (Vector2{0, 0}));
}

TEST(ExtentionsTest, GetLocalineWritesMinutesAndSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Minutes are not carried into hours: 7205 is 120 * 60 + 5 and gives "120:05". Both parts have
  // at least two digits, and a negative time is shown as zero.
  const Case cases[] = {
      {65, "01:05"}, {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {599, "09:59"}, {7205, "120:05"}, {-5, "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Extentions::GetLocaline(c.seconds), c.text) << c.seconds;
}

TEST(ExtentionsTest, GetTimeBySpeedRefusesAStandstill) {
  // The points are 5 apart (a 3-4-5 triangle), so a speed of 2 takes 2.5.
  EXPECT_FLOAT_EQ(Extentions::GetTimeBySpeed({0, 0, 0}, {3, 4, 0}, 2.f), 2.5f);
  LogCapture log;
  // Dividing by a speed of 0 would give infinity; the helper returns 0 and logs an error instead.
  EXPECT_FLOAT_EQ(Extentions::GetTimeBySpeed({0, 0, 0}, {3, 4, 0}, 0.f), 0.f);
  EXPECT_TRUE(log.Contains("speed", LogLevel::Error));
}

TEST(ExtentionsTest, SmallValueHelpers) {
  EXPECT_EQ(Extentions::GetPointCenter({0, 0, 0}, {2, -4, 6}), (Vector3{1, -2, 3}));
  EXPECT_FALSE(Extentions::IsBall(ItemID::Heart));
  EXPECT_TRUE(Extentions::IsBall(ItemID::Ball_0));
  EXPECT_TRUE(Extentions::IsBall(ItemID::Ball_23));
  // The upper bound is a number, not a named item: 200 still counts as a ball and 201 does not.
  EXPECT_TRUE(Extentions::IsBall(static_cast<ItemID>(200)));
  EXPECT_FALSE(Extentions::IsBall(static_cast<ItemID>(201)));
  EXPECT_FALSE(Extentions::IsBall(ItemID::Random_Ball));

  const std::vector<ItemStack> reward{{ItemID::Coin, 50}, {ItemID::Heart, 2}};
  const std::vector<ItemStack> doubled = Extentions::GetMutiItemStack(reward, 2);
  // Each amount is multiplied by the factor and each item keeps its ID, so 50 coins become 100 and
  // 2 hearts become 4.
  EXPECT_EQ(doubled, (std::vector<ItemStack>{{ItemID::Coin, 100}, {ItemID::Heart, 4}}));
  EXPECT_EQ(reward[0].Amount, 50) << "the original list is unchanged";
}

class ExtentionsSceneTest : public coretest::CoreFixture {};

TEST_F(ExtentionsSceneTest, SettersSkipWhatIsMissing) {
  GameObject* go = GameObject::Create("Label");
  auto* text = go->AddComponent<Text>();
  text->text = "kept";
  Extentions::SetText(text, "");
  EXPECT_EQ(text->text, "kept");
  Extentions::SetText(text, "new");
  EXPECT_EQ(text->text, "new");
  // No expectation follows the calls with a null pointer; that they return at all is the check.
  Extentions::SetText(nullptr, "nobody");

  auto* image = GameObject::Create("Icon")->AddComponent<Image>();
  image->sprite = "coin";
  Extentions::SetSprite(image, "");
  EXPECT_EQ(image->sprite, "coin");
  Extentions::SetSprite(image, "heart");
  EXPECT_EQ(image->sprite, "heart");
  // The cast gives the null pointer a type, which a bare nullptr lacks when a call has to be
  // matched to its parameters.
  Extentions::SetSprite(static_cast<Image*>(nullptr), "heart");

  Extentions::SetActive(go, false);
  EXPECT_FALSE(go->activeSelf());
  Extentions::SetActive(static_cast<GameObject*>(nullptr), true);
}

TEST_F(ExtentionsSceneTest, KillTweenStopsWithoutCompleting) {
  bool completed = false;
  TweenHandle t = Tween::DelayedCall(1.f, [&] { completed = true; });
  Extentions::KillTween(t);
  EXPECT_FALSE(t.IsActive());
  Extentions::KillTween(t);  // an ended tween is fine
  Extentions::KillTween(TweenHandle{});
  // Runs past the one-second delay, so a tween that was still alive would have set `completed` by
  // now.
  coretest::StepSeconds(1.5);
  EXPECT_FALSE(completed);
}

TEST_F(ExtentionsSceneTest, ItemLookupsWithoutADataManagerGiveNothing) {
  // Both lookups report a missing manager as null, so callers have to check the result.
  EXPECT_EQ(Extentions::GetItemDataByItemID(ItemID::Ball_1), nullptr);
  EXPECT_EQ(Extentions::GetItemSaveByItemID(ItemID::Coin), nullptr);
}

}  // namespace

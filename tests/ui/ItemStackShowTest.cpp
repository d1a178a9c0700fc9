/*
 * Checks that ItemStackShow turns an item stack or a pack into an icon and an amount label. The
 * view is loaded from inline JSON beside a DataManager that holds the test catalogue, which
 * supplies the icons for stacks; a pack brings its own. Tests call Show and read the sprite and
 * text back from the view's own references. The cases with missing data check both the logged
 * error and what the view is left showing.
 */
#include "ui/ItemStackShow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "tests/data/DataTestSupport.h"

namespace {

// One reward of the reward page: an icon and an amount with a multiplication sign.
constexpr const char* kRewardView = R"({
  "name": "RewardCanvas",
  "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Reward",
      "components": [ { "type": "RectTransform", "sizeDelta": [220, 220] },
                      { "type": "ItemStackShow", "icon": "Reward/Icon", "txtAmount": "Reward/Amount",
                        "addBefor": "x" } ],
      "children": [
        { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
        { "name": "Amount", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] }
  ]
})";

// Gives each test a started view whose prefix is x, as authored in kRewardView. The view belongs
// to the loaded object tree, so the pointer ends with the world.
class ItemStackShowTest : public testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    PlayerPrefs::DeleteAll();
    Platform::SetSystemLanguageForTests("English");
    Canvas::SetScreenSizeOverride(Vector2{1920.f, 1080.f});
    data = GameObject::Create("Data")->AddComponent<DataManager>();
    const std::vector<std::string> problems = data->LoadCatalogs(datatest::Fixtures() / "content");
    ASSERT_TRUE(problems.empty()) << problems.front();
    const LoadResult loaded = ContentLoader::LoadText(kRewardView, "reward_view.json");
    ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "no root" : loaded.errors.front());
    view = loaded.root->transform()->Find("Reward")->gameObject()->GetComponent<ItemStackShow>();
    ASSERT_NE(view, nullptr);
    // Runs one frame so that the view has started before the first Show.
    World::Get().Frame(1.0 / 60);
  }
  // Resets the shared state that SetUp changed, including the saved preferences, so that test
  // order does not matter.
  void TearDown() override {
    World::Reset();
    Canvas::SetScreenSizeOverride(std::nullopt);
    PlayerPrefs::DeleteAll();
    Platform::ResetForTests();
  }

  // Needs a live label; a test that destroys the label must not call this.
  std::string Amount() const { return view->txtAmount->text; }
  std::string Icon() const { return view->icon->sprite; }

  DataManager* data = nullptr;
  ItemStackShow* view = nullptr;
};

// One input stack with its prefix and the expected results. The amount is compared as complete
// text with the prefix included.
struct StackCase {
  const char* name;
  ItemStack stack;
  const char* addBefor;
  const char* icon;
  const char* amount;
};

class ItemStackShowStackTest : public ItemStackShowTest, public testing::WithParamInterface<StackCase> {};

TEST_P(ItemStackShowStackTest, ShowsTheCatalogIconAndTheAmount) {
  const StackCase& c = GetParam();
  // Replaces the authored prefix before Show, which builds the label from it: + and 1 give +1, and
  // an empty prefix leaves the bare number.
  view->addBefor = c.addBefor;
  view->Show(c.stack);
  World::Get().Frame(1.0 / 60);
  EXPECT_EQ(Icon(), c.icon);
  EXPECT_EQ(Amount(), c.amount);
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, ItemStackShowStackTest,
    testing::Values(StackCase{"CoinsWithSign", {ItemID::Coin, 250}, "x", "icon_coin", "x250"},
                    StackCase{"HeartsPlain", {ItemID::Heart, 3}, "", "icon_heart", "3"},
                    StackCase{"Ball", {ItemID::Ball_1, 1}, "+", "b1", "+1"},
                    StackCase{"RandomEntry", {ItemID::Random_All, 1}, "x", "icon_random", "x1"},
                    StackCase{"Zero", {ItemID::Coin, 0}, "x", "icon_coin", "x0"}),
    [](const testing::TestParamInfo<StackCase>& tpi) { return std::string(tpi.param.name); });

// The icon is the pack's own and not that of the coin, and only the first of the two rewards
// reaches the label, so the two hearts do not appear.
TEST_F(ItemStackShowTest, APackShowsItsOwnPictureAndItsFirstReward) {
  const Pack pack("pack_coins", "pack coins", "pack coins description",
                  {{ItemID::Coin, 500}, {ItemID::Heart, 2}}, Price(Price::PriceType::ADS, {}));
  view->Show(pack);
  World::Get().Frame(1.0 / 60);
  EXPECT_EQ(Icon(), "pack_coins");
  EXPECT_EQ(Amount(), "x500");
}

TEST_F(ItemStackShowTest, ShowingAgainReplacesWhatWasShown) {
  view->Show(ItemStack(ItemID::Coin, 1000));
  view->Show(ItemStack(ItemID::Heart, 5));
  // No frame runs between Show and these checks: the second call has to overwrite both icon and
  // amount at once.
  EXPECT_EQ(Icon(), "icon_heart");
  EXPECT_EQ(Amount(), "x5");
  view->Show(data->LstPackShop()[0]);
  EXPECT_EQ(Icon(), data->LstPackShop()[0].Icon());
  // The expected text is derived from the catalogue, so it follows the fixture data. The first
  // shop pack must exist and hold at least one reward.
  EXPECT_EQ(Amount(), "x" + std::to_string(data->LstPackShop()[0].LstReward()[0].Amount));
}

// A coin stack is shown first so that x1000 is on the label; a view that merely skipped the amount
// for an empty pack would leave that text standing.
TEST_F(ItemStackShowTest, AnEmptyPackIsReportedAndLeavesNoOldAmount) {
  view->Show(ItemStack(ItemID::Coin, 1000));
  LogCapture log;
  view->Show(Pack("pack_empty", "pack empty", "", {}, Price()));
  EXPECT_TRUE(log.Contains("pack empty", LogLevel::Error));
  EXPECT_EQ(Icon(), "pack_empty");
  EXPECT_EQ(Amount(), "");
}

TEST_F(ItemStackShowTest, AnUncataloguedItemIsReportedByName) {
  view->Show(ItemStack(ItemID::Coin, 10));
  LogCapture log;
  view->Show(ItemStack(ItemID::Free_Skin, 1));  // not in the test catalog
  EXPECT_TRUE(log.Contains("Free_Skin", LogLevel::Error));
  // The message also has to contain the name of the view's object, which tells which view asked
  // for the unknown item.
  EXPECT_TRUE(log.Contains("Reward", LogLevel::Error));
  // Only the catalogue lookup fails; the amount comes from the stack and is still written over the
  // earlier x10.
  EXPECT_EQ(Amount(), "x1");
}

TEST_F(ItemStackShowTest, AViewWithoutLabelsStillShowsItsIcon) {
  // The label's object is destroyed and a frame run before Show, so the view meets a reference
  // whose target is gone.
  Destroy(view->txtAmount->gameObject());
  World::Get().Frame(1.0 / 60);
  view->Show(ItemStack(ItemID::Heart, 2));
  EXPECT_EQ(Icon(), "icon_heart");
}

}  // namespace

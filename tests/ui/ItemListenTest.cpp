/*
 * Checks that an ItemListen counter keeps its label and icon in step with the player's record.
 * Changes made through PlayerData travel over EventDispatcher to the counters, which read the
 * record again and rewrite their text. Most tests load a two-counter bar from inline JSON, run a
 * frame so that the counters start, change the record and compare the labels. Others count the
 * listeners on the dispatcher to show that hiding, disabling, copying or destroying a counter
 * leaves no stale registration. The dispatcher and the shop opener are shared across tests, so the
 * fixture measures the first and clears the second.
 */
#include "ui/ItemListen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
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

using Change = EventStruct::EventItemChange;

// A home-page top bar as the pages author it: a coin counter with a "+" button and a heart
// counter, each an icon and an amount label.
constexpr const char* kTopBar = R"({
  "name": "TopBar",
  "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Coins",
      "components": [ { "type": "RectTransform", "sizeDelta": [300, 80] },
                      { "type": "ItemListen", "txt_Amount": "Coins/Amount", "icon": "Coins/Icon",
                        "IdItem": "Coin", "btn_Plus": "Coins/Plus", "textAfter": "" } ],
      "children": [
        { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
        { "name": "Amount", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
        { "name": "Plus", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ] } ] },
    { "name": "Hearts",
      "components": [ { "type": "RectTransform", "sizeDelta": [300, 80] },
                      { "type": "ItemListen", "txt_Amount": "Hearts/Amount", "icon": "Hearts/Icon",
                        "IdItem": 2, "textAfter": "/6" } ],
      "children": [
        { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
        { "name": "Amount", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] }
  ]
})";

// Starts each test from an empty save and the test catalogue. In that state the player holds 600
// coins and 6 hearts, and the expected labels below are worked out from these numbers.
class ItemListenTest : public testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    PlayerPrefs::DeleteAll();
    Platform::SetSystemLanguageForTests("English");
    Canvas::SetScreenSizeOverride(Vector2{1920.f, 1080.f});
    // The opener is static and so outlives the world; a test that wants a shop installs its own.
    ItemListen::SetShopOpener(nullptr);
    // Taken with an empty world, before a counter exists. Tests compare against this base plus the
    // number of live counters, so listeners registered elsewhere do not upset them.
    baseListeners = EventDispatcher::ListenerCount<Change>();
    data = GameObject::Create("Data")->AddComponent<DataManager>();
    const std::vector<std::string> problems = data->LoadCatalogs(datatest::Fixtures() / "content");
    ASSERT_TRUE(problems.empty()) << problems.front();
  }
  // Resetting the opener matters because tests install lambdas that capture their own local
  // counters by reference, and those locals are gone once the test ends.
  void TearDown() override {
    World::Reset();
    ItemListen::SetShopOpener(nullptr);
    Canvas::SetScreenSizeOverride(std::nullopt);
    PlayerPrefs::DeleteAll();
    Platform::ResetForTests();
  }

  // Does not run a frame, so a test can still alter or destroy the counters before they start.
  // EXPECT is used because a fatal ASSERT cannot return from a function that has a result.
  GameObject* LoadTopBar() {
    const LoadResult loaded = ContentLoader::LoadText(kTopBar, "top_bar.json");
    EXPECT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "no root" : loaded.errors.front());
    bar = loaded.root;
    return bar;
  }
  // Requires a loaded bar and the name of one of its direct children; the result is dereferenced
  // without a check by Shown and Icon.
  ItemListen* Counter(const char* name) const { return bar->transform()->Find(name)->gameObject()->GetComponent<ItemListen>(); }
  std::string Shown(const char* name) const { return Counter(name)->txt_Amount->text; }
  std::string Icon(const char* name) const { return Counter(name)->icon->sprite; }
  PlayerData& Player() { return data->PlayerData(); }
  // Runs whole frames. Several tests skip it after a change on purpose, to show that a counter
  // reacts during the call itself.
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) World::Get().Frame(1.0 / 60);
  }

  DataManager* data = nullptr;
  GameObject* bar = nullptr;
  size_t baseListeners = 0;
};

TEST_F(ItemListenTest, OnStartTheCountersShowTheirIconAndWhatThePlayerHolds) {
  LoadTopBar();
  EXPECT_EQ(Shown("Coins"), "") << "nothing is written before the counter starts";
  Step();
  EXPECT_EQ(Icon("Coins"), "icon_coin");
  EXPECT_EQ(Shown("Coins"), "600");
  // The heart counter names its item by number in the JSON and the coin counter by name, so both
  // ways of writing IdItem are covered. The label is the amount followed by textAfter, here 6 and
  // /6.
  EXPECT_EQ(Icon("Hearts"), "icon_heart");
  EXPECT_EQ(Shown("Hearts"), "6/6");
}

TEST_F(ItemListenTest, TheCountersFollowPurchasesAndGifts) {
  LoadTopBar();
  Step();
  // 600 + 150 = 750 coins; the heart label must stay as it was.
  Player().AddItem({ItemID::Coin, 150});
  Step();
  EXPECT_EQ(Shown("Coins"), "750");
  EXPECT_EQ(Shown("Hearts"), "6/6");

  // Two hearts for 500 coins: the spending and the gift both reach the bar.
  ASSERT_TRUE(Player().BuyItem(ItemStack(ItemID::Heart, 2), ItemStack(ItemID::Coin, 500)));
  Step();
  // 750 - 500 = 250 coins and 6 + 2 = 8 hearts. The /6 is fixed text and does not cap the amount.
  EXPECT_EQ(Shown("Coins"), "250");
  EXPECT_EQ(Shown("Hearts"), "8/6");

  // A refused purchase changes nothing on the bar either.
  EXPECT_FALSE(Player().BuyItem(ItemStack(ItemID::Heart, 1), ItemStack(ItemID::Coin, 251)));
  Step();
  EXPECT_EQ(Shown("Coins"), "250");
  EXPECT_EQ(Shown("Hearts"), "8/6");

  // Spending more than is held leaves nothing, and the bar says so.
  Player().AddItem({ItemID::Heart, -20});
  EXPECT_EQ(Shown("Hearts"), "0/6");
}

// Which changes make a counter read the record again: its own item and Free_Heart only.
struct RefreshCase {
  const char* name;
  ItemID changed;
  bool coinsRefresh;
  bool heartsRefresh;
};

class ItemListenRefreshTest : public ItemListenTest, public testing::WithParamInterface<RefreshCase> {};

TEST_P(ItemListenRefreshTest, OnlyItsOwnItemAndEndlessHeartsRefreshACounter) {
  const RefreshCase& c = GetParam();
  LoadTopBar();
  Step();
  // Overwrites both labels with a marker. The record stays as it was, so a counter that refreshes
  // writes its usual text back and one that ignores the event keeps the marker.
  Counter("Coins")->txt_Amount->SetText("stale");
  Counter("Hearts")->txt_Amount->SetText("stale");
  // Dispatched directly so that the record itself does not change (Free_Heart would turn
  // the heart counter into the infinity picture).
  EventDispatcher::Dispatch(Change(c.changed, 0));
  EXPECT_EQ(Shown("Coins"), c.coinsRefresh ? "600" : "stale");
  EXPECT_EQ(Shown("Hearts"), c.heartsRefresh ? "6/6" : "stale");
}

INSTANTIATE_TEST_SUITE_P(Changes, ItemListenRefreshTest,
                         testing::Values(RefreshCase{"Coin", ItemID::Coin, true, false},
                                         RefreshCase{"Heart", ItemID::Heart, false, true},
                                         RefreshCase{"FreeHeart", ItemID::Free_Heart, true, true},
                                         RefreshCase{"FreeSkin", ItemID::Free_Skin, false, false},
                                         RefreshCase{"Ball", ItemID::Ball_3, false, false}),
                         [](const testing::TestParamInfo<RefreshCase>& tpi) { return std::string(tpi.param.name); });

TEST_F(ItemListenTest, EndlessHeartsShowTheInfinityPictureUntilTheyRunOut) {
  LoadTopBar();
  Step();
  // One unit of Free_Heart is enough to replace the whole heart label, including its /6, with the
  // sprite tag.
  Player().AddItem({ItemID::Free_Heart, 1});
  Step();
  EXPECT_EQ(Shown("Hearts"), "<sprite=\"infinity\" name=\"infinity\">");
  EXPECT_EQ(Shown("Coins"), "600") << "only a heart counter turns endless";

  // The heart record still goes down from 6 to 5 beneath the picture, and that shows once the
  // endless hearts end.
  Player().AddItem({ItemID::Heart, -1});  // a play while hearts are endless
  EXPECT_EQ(Shown("Hearts"), "<sprite=\"infinity\" name=\"infinity\">");

  Player().AddItem({ItemID::Free_Heart, -1});
  Step();
  EXPECT_EQ(Shown("Hearts"), "5/6");
}

TEST_F(ItemListenTest, AHiddenCounterStopsListeningAndCatchesUpWhenShownAgain) {
  LoadTopBar();
  Step();
  // Asserted before anything is hidden: each of the two counters holds exactly one registration.
  ASSERT_EQ(EventDispatcher::ListenerCount<Change>(), baseListeners + 2);

  GameObject* coins = Counter("Coins")->gameObject();
  coins->SetActive(false);
  // The registration goes during SetActive itself, with no frame in between.
  EXPECT_EQ(EventDispatcher::ListenerCount<Change>(), baseListeners + 1);
  Player().AddItem({ItemID::Coin, 40});
  Step();
  EXPECT_EQ(Shown("Coins"), "600") << "no callback reaches a hidden counter";
  EXPECT_EQ(Shown("Hearts"), "6/6");

  coins->SetActive(true);
  EXPECT_EQ(EventDispatcher::ListenerCount<Change>(), baseListeners + 2);
  // The counter reads the record on being shown: 600 + 40 = 640, although it received no event for
  // those 40 coins.
  EXPECT_EQ(Shown("Coins"), "640") << "the change made while it was hidden shows at once";
  Player().AddItem({ItemID::Coin, 1});
  EXPECT_EQ(Shown("Coins"), "641");

  // Hiding and showing again many times keeps one registration.
  for (int i = 0; i < 3; ++i) {
    coins->SetActive(false);
    coins->SetActive(true);
  }
  EXPECT_EQ(EventDispatcher::ListenerCount<Change>(), baseListeners + 2);
}

// Switching off only the component has the same effect as hiding its object: the label stays at
// 6/6, then reads 7/6 as soon as it is enabled again.
TEST_F(ItemListenTest, ADisabledComponentIsNotCalledEither) {
  LoadTopBar();
  Step();
  ItemListen* hearts = Counter("Hearts");
  hearts->SetEnabled(false);
  Player().AddItem({ItemID::Heart, 1});
  EXPECT_EQ(Shown("Hearts"), "6/6");
  hearts->SetEnabled(true);
  EXPECT_EQ(Shown("Hearts"), "7/6");
}

TEST_F(ItemListenTest, ADestroyedCounterLeavesNothingBehindOnTheBus) {
  LoadTopBar();
  Step();
  // The count is checked only after a frame has run, which gives the destruction time to complete.
  Destroy(Counter("Coins")->gameObject());
  Step();
  EXPECT_EQ(EventDispatcher::ListenerCount<Change>(), baseListeners + 1);
  // Would touch freed memory if the registration had stayed (the sanitizer build catches it).
  Player().AddItem({ItemID::Coin, 5});
  Player().AddItem({ItemID::Free_Heart, 1});
  EXPECT_EQ(Shown("Hearts"), "<sprite=\"infinity\" name=\"infinity\">");

  Destroy(bar);
  Step();
  EXPECT_EQ(EventDispatcher::ListenerCount<Change>(), baseListeners);
  // No counter is left, so this change must pass without calling into a destroyed one.
  Player().AddItem({ItemID::Heart, 1});
}

// No frame runs between loading and destroying, so cleanup cannot rely on the counter having
// started.
TEST_F(ItemListenTest, ACounterDestroyedBeforeItStartedIsRemovedToo) {
  LoadTopBar();
  Destroy(bar);
  Step();
  EXPECT_EQ(EventDispatcher::ListenerCount<Change>(), baseListeners);
  Player().AddItem({ItemID::Coin, 5});
}

TEST_F(ItemListenTest, ThePlusButtonOpensTheShop) {
  // The opener only raises this count, so the test sees that the button reached the shop callback,
  // and how often.
  int opened = 0;
  ItemListen::SetShopOpener([&opened] { ++opened; });
  LoadTopBar();
  Step();
  Counter("Coins")->btn_Plus->Press();
  EXPECT_EQ(opened, 1);
}

TEST_F(ItemListenTest, WithoutAShopThePlusButtonOnlyReportsIt) {
  LoadTopBar();
  Step();
  LogCapture log;
  Counter("Coins")->btn_Plus->Press();
  // The warning has to name the counter's object as well as the cause, so that the faulty page can
  // be found from the log.
  EXPECT_TRUE(log.Contains("Coins", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("no shop page", LogLevel::Warning));
}

TEST_F(ItemListenTest, APlusButtonThatOutlivesItsCounterOpensNothing) {
  int opened = 0;
  ItemListen::SetShopOpener([&opened] { ++opened; });
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* plusObject = GameObject::Create("Plus", canvas->transform());
  Button* plus = plusObject->AddComponent<Button>();
  GameObject* counter = GameObject::Create("Counter", canvas->transform());
  // Kept inactive until the item and the button are assigned, so both are in place when the
  // counter becomes active. The button is a sibling and not a child, which lets it outlive the
  // counter.
  counter->SetActive(false);
  ItemListen* listen = counter->AddComponent<ItemListen>();
  listen->IdItem = ItemID::Coin;
  listen->btn_Plus = plus;
  counter->SetActive(true);
  Step();
  plus->Press();
  EXPECT_EQ(opened, 1);

  // Destroys the component alone; its object and the button remain, so the listener on onClick has
  // to be removed by the counter.
  Destroy(listen);
  Step();
  EXPECT_EQ(plus->onClick.Count(), 0u) << "the counter takes its listener with it";
  plus->Press();
  EXPECT_EQ(opened, 1);
}

TEST_F(ItemListenTest, ACopiedCounterShowsAndFollowsOnItsOwnLabel) {
  LoadTopBar();
  Step();
  GameObject* copy = Instantiate(Counter("Coins")->gameObject(), bar->transform());
  Step();
  ItemListen* copied = copy->GetComponent<ItemListen>();
  // The copy's references must point at its own children. If they still pointed at the original's
  // label, both counters would write to one text and the copy's label would never change.
  ASSERT_NE(copied->txt_Amount.Get(), Counter("Coins")->txt_Amount.Get());
  EXPECT_EQ(copied->txt_Amount->gameObject()->transform()->parent(), copy->transform());
  EXPECT_EQ(copied->icon->sprite, "icon_coin");
  // 600 - 100 = 500, and both counters follow the same item on separate labels.
  Player().AddItem({ItemID::Coin, -100});
  EXPECT_EQ(copied->txt_Amount->text, "500");
  EXPECT_EQ(Shown("Coins"), "500");
}

TEST_F(ItemListenTest, AnUncataloguedItemIsReportedAndStillCounted) {
  LoadTopBar();
  // Set before the first frame, so the counter starts with an item that the catalogue does not
  // know.
  Counter("Coins")->IdItem = ItemID::Free_Coins;  // not in the test catalog
  Counter("Coins")->icon->SetSprite("placeholder");
  LogCapture log;
  Step();
  EXPECT_TRUE(log.Contains("Free_Coins", LogLevel::Error));
  // With no catalogue entry there is no icon to set, so the authored one stays, while the amount
  // is still read and shown as 0.
  EXPECT_EQ(Icon("Coins"), "placeholder");
  EXPECT_EQ(Shown("Coins"), "0");
  // Asking for the amount of an item the player does not hold must not create an entry for it in
  // the saved list.
  EXPECT_EQ(Player().LstItem.size(), 3u) << "showing a counter adds nothing to the saved record";
  Player().AddItem({ItemID::Free_Coins, 2});
  EXPECT_EQ(Shown("Coins"), "2");
}

TEST_F(ItemListenTest, WithoutADataManagerACounterKeepsWhatItShows) {
  // The manager is removed and a frame run before the bar is loaded, so the counters start with no
  // data source.
  Destroy(data->gameObject());
  Step();
  LoadTopBar();
  Counter("Coins")->txt_Amount->SetText("authored");
  Step();
  EXPECT_EQ(Shown("Coins"), "authored");
  // The icon has no authored sprite in kTopBar, so empty means that the counter did not write to
  // it.
  EXPECT_EQ(Icon("Coins"), "");
}

}  // namespace

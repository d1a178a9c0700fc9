// The skin page, the shop, the reward page and the ball offers, built from a small canvas
// over the game's own catalog and stepped on the headless clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/AdsBridge.h"
#include "ads/AdsManager.h"
#include "ads/HandleAnalytics.h"
#include "ball/Ball.h"
#include "ball/BoxHelp.h"
#include "core/UIManager.h"
#include "data/DataManager.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "level/GameManager.h"
#include "meta/BallHelpPage.h"
#include "meta/BallSuggest.h"
#include "meta/PackView.h"
#include "meta/RewardBall.h"
#include "meta/RewardPage.h"
#include "meta/ShopCS.h"
#include "meta/SkinPage.h"
#include "tests/data/DataTestSupport.h"

namespace shoptest {

// A fixed frame length makes every wait a whole number of frames, so the timing cases give the
// same result on each run.
constexpr double kFrame = 1.0 / 60.0;

void Step(int frames = 1) {
  for (int i = 0; i < frames; ++i) World::Get().Frame(kFrame);
}
// Rounds to the nearest frame, because a quotient such as 29.9999 would lose a frame if it were
// cut off. 0.52 seconds is 31.2 frames and becomes 31.
void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

// Writes the JSON of ten reward cells, C0 to C9, with a comma before each but the first.
// References are full paths from below the canvas, so the names here have to agree with the
// Reward/Grid branch in Scene.
std::string GridCells() {
  std::string cells;
  for (int i = 0; i < 10; ++i) {
    const std::string n = "C" + std::to_string(i);
    if (i) cells += ",";
    cells += R"({ "name": ")" + n + R"(", "components": [ { "type": "RectTransform" },
        { "type": "ItemEffect", "itemShow": "Pages/Reward/Grid/)" + n + R"(/Show" } ],
      "children": [ { "name": "Show", "components": [ { "type": "RectTransform" },
        { "type": "ItemStackShow", "icon": "Pages/Reward/Grid/)" + n + R"(/Show/Icon" } ],
        "children": [ { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } ] })";
  }
  return cells;
}

// Lists the same ten cells as quoted paths for the page's lstItemEffect. The order matters: entry
// i is the cell that shows reward i.
std::string Effects() {
  std::string list;
  for (int i = 0; i < 10; ++i) list += std::string(i ? "," : "") + "\"Pages/Reward/Grid/C" + std::to_string(i) + "\"";
  return list;
}

// Builds one skin cell with a select button, a selection frame and two badges. The badge list puts
// InUse at index 0 and Locked at index 1, and the cases ask CheckActiveByIndex with these numbers.
std::string Cell(const std::string& row, const std::string& name) {
  const std::string p = "Pages/Skins/Row/" + name;
  return R"({ "name": ")" + name + R"(", "components": [ { "type": "RectTransform" },
      { "type": "SkinCell", "btn_Select": ")" + p + R"(/Btn", "objStatus": ")" + p + R"(", "objSelect": ")" + p + R"(/Frame" },
      { "type": "DisplayObjects", "lstObj": [")" + p + R"(/InUse", ")" + p + R"(/Locked"] } ],
    "children": [
      { "name": "Btn", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ] },
      { "name": "Frame", "components": [ { "type": "RectTransform" } ] },
      { "name": "InUse", "components": [ { "type": "RectTransform" } ] },
      { "name": "Locked", "components": [ { "type": "RectTransform" } ] } ] })";
}

// Describes the whole canvas as text for the content loader. Home starts active and the other
// pages inactive, so a case has to open its page, either itself or through the page's Show. Only
// the references the cases need are filled in.
std::string Scene() {
  const std::string v = "Pages/Skins/View/";
  // The order inside each DisplayObjects list carries meaning. For the skin buttons 0 is BuyState,
  // 1 Use and 2 InUse; for the buy button 0 is Cheap and 1 Dear; for the reward page 0 is the
  // single item and 1 the grid; for its buttons 0 is the set with the video offer and 1 the plain
  // Claim. Swapping entries would make a page show the wrong part without any load error.
  return R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Pages", "components": [ { "type": "RectTransform", "anchorMin": [0,0], "anchorMax": [1,1] },
        { "type": "UIManager", "home": "Pages/Home", "rewardPage": "Pages/Reward",
          "rewardBall": "Pages/Ball" } ],
      "children": [
        { "name": "Home", "components": [ { "type": "RectTransform" },
            { "type": "HomeCS" } ],
          "children": [ { "name": "Start", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] } ] },
        { "name": "Skins", "active": false, "components": [ { "type": "RectTransform", "sizeDelta": [900, 1040] },
            { "type": "SkinPage", "ballview": "Pages/Skins/View", "myScroller": "Pages/Skins/List",
              "groupSkinView": "Pages/Skins/Row" } ],
          "children": [
            { "name": "List", "components": [ { "type": "RectTransform", "sizeDelta": [900, 800] }, { "type": "ScrollView" } ] },
            { "name": "Row", "components": [ { "type": "RectTransform", "sizeDelta": [900, 260] },
                { "type": "GroupSkinView", "skillCell1": "Pages/Skins/Row/A", "skillCell2": "Pages/Skins/Row/B",
                  "skillCell3": "Pages/Skins/Row/C" } ],
              "children": [ )" + Cell("Row", "A") + "," + Cell("Row", "B") + "," + Cell("Row", "C") + R"( ] },
            { "name": "View", "components": [ { "type": "RectTransform" },
                { "type": "SkinBallView", "objButton": "Pages/Skins/View/Buttons", "btn_Use": ")" + v + R"(Use",
                  "btn_Try": ")" + v + R"(Try", "btn_Buy": ")" + v + R"(Buy", "txt_Price": ")" + v + R"(Price",
                  "txt_Name": ")" + v + R"(Name", "bgButtonBuy": ")" + v + R"(Buy" } ],
              "children": [
                { "name": "Buttons", "components": [ { "type": "RectTransform" },
                    { "type": "DisplayObjects", "lstObj": [")" + v + R"(BuyState", ")" + v + R"(Use", ")" + v + R"(InUse"] } ] },
                { "name": "BuyState", "components": [ { "type": "RectTransform" } ] },
                { "name": "Use", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] },
                { "name": "InUse", "components": [ { "type": "RectTransform" } ] },
                { "name": "Try", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] },
                { "name": "Buy", "components": [ { "type": "RectTransform" }, { "type": "Button" },
                    { "type": "DisplayObjects", "lstObj": [")" + v + R"(Buy/Cheap", ")" + v + R"(Buy/Dear"] } ],
                  "children": [ { "name": "Cheap", "components": [ { "type": "RectTransform" } ] },
                                { "name": "Dear", "components": [ { "type": "RectTransform" } ] } ] },
                { "name": "Price", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
                { "name": "Name", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] } ] },
        { "name": "Reward", "active": false, "components": [ { "type": "RectTransform" },
            { "type": "RewardPage", "objDisplayStyle": "Pages/Reward", "showOneItem": "Pages/Reward/One",
              "lstItemEffect": [)" + Effects() + R"(], "btn_Claim": "Pages/Reward/Claim",
              "btn_ClaimAds": "Pages/Reward/Set2/ClaimAds", "btn_NoThanks": "Pages/Reward/Set2/NoThanks",
              "borderCountDown": "Pages/Reward/Set2/Ring", "btnStyle": "Pages/Reward/Set2",
              "gridlayout": "Pages/Reward/Grid" },
            { "type": "DisplayObjects", "lstObj": ["Pages/Reward/One", "Pages/Reward/Grid"] } ],
          "children": [
            { "name": "One", "components": [ { "type": "RectTransform" },
                { "type": "ItemStackShow", "icon": "Pages/Reward/One/Icon" } ],
              "children": [ { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] },
            { "name": "Grid", "components": [ { "type": "RectTransform", "sizeDelta": [900, 600] },
                { "type": "GridLayout", "columns": 5 } ], "children": [ )" + GridCells() + R"( ] },
            { "name": "Set2", "components": [ { "type": "RectTransform" },
                { "type": "DisplayObjects", "lstObj": ["Pages/Reward/Set2", "Pages/Reward/Claim"] } ],
              "children": [
                { "name": "ClaimAds", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] },
                { "name": "NoThanks", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] },
                { "name": "Ring", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] },
            { "name": "Claim", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] } ] },
        { "name": "Ball", "active": false, "components": [ { "type": "RectTransform" },
            { "type": "RewardBall", "txt_Description": "Pages/Ball/Text", "btn_Claim": "Pages/Ball/Claim" } ],
          "children": [ { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
                        { "name": "Claim", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] } ] },
        { "name": "Help", "active": false, "components": [ { "type": "RectTransform" },
            { "type": "BallHelpPage", "btn_get": "Pages/Help/Get", "btn_NoThanks": "Pages/Help/No" } ],
          "children": [ { "name": "Get", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] },
                        { "name": "No", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] } ] },
        { "name": "Shop", "active": false, "components": [ { "type": "RectTransform" },
            { "type": "ShopCS", "lstPackView": ["Pages/Shop/P0", "Pages/Shop/P1", "Pages/Shop/P2",
              "Pages/Shop/P3", "Pages/Shop/P4", "Pages/Shop/P5"] } ],
          "children": [
            { "name": "P0", "components": [ { "type": "RectTransform" }, { "type": "PackView" } ] },
            { "name": "P1", "components": [ { "type": "RectTransform" }, { "type": "PackView" } ] },
            { "name": "P2", "components": [ { "type": "RectTransform" }, { "type": "PackView" } ] },
            { "name": "P3", "components": [ { "type": "RectTransform" }, { "type": "PackView", "btn_Buy": "Pages/Shop/P3/Buy" } ],
              "children": [ { "name": "Buy", "components": [ { "type": "RectTransform" }, { "type": "Button" } ] } ] },
            { "name": "P4", "components": [ { "type": "RectTransform" }, { "type": "PackView" } ] },
            { "name": "P5", "components": [ { "type": "RectTransform" }, { "type": "PackView" } ] } ] } ] } ] })";
}

// Gives each case a fresh world with the shipped catalogs, the ads manager and the canvas from
// Scene. The amounts in the cases count from a new player's 600 coins and 6 hearts.
class ShopAndRewardTest : public testing::Test {
 protected:
  // The world and the saved preferences are cleared before the DataManager exists, so it starts
  // with a new player. Managers and catalogs come before the canvas, so that they are there when
  // the pages are loaded.
  void SetUp() override {
    World::Reset();
    PlayerPrefs::DeleteAll();
    Platform::SetSystemLanguageForTests("English");
    Canvas::SetScreenSizeOverride(Vector2{1920.f, 1080.f});
    Time::SetTimeScale(1.f);
    AdsBridge::ClearForTests();
    HandleAnalytics::ClearForTests();
    GameObject* managers = GameObject::Create("Managers");
    data = managers->AddComponent<DataManager>();
    const auto problems = data->LoadCatalogs(datatest::ShippedContent());
    // The message is only evaluated when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(problems.empty()) << problems.front();
    managers->AddComponent<AdsManager>();
    const LoadResult loaded = ContentLoader::LoadText(Scene(), "shop_fixture.json");
    // A load can also fail without an error text when no root came out of it, so the message tells
    // the two apart.
    ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "no root" : loaded.errors.front());
    canvas = loaded.root;
    // One frame lets the loaded components start before a case touches them.
    Step();
  }
  void TearDown() override {
    // The world goes first and the preferences are erased after it, so that anything saved while
    // it is taken down does not reach the next test.
    World::Reset();
    AdsBridge::ClearForTests();
    HandleAnalytics::ClearForTests();
    Canvas::SetScreenSizeOverride(std::nullopt);
    PlayerPrefs::DeleteAll();
    Platform::ResetForTests();
  }

  // Takes a path below Pages, so it reaches nested parts such as "Shop/P3" as well as whole pages.
  // It also finds objects that are inactive, which closed pages are.
  template <class T>
  T* Page(const std::string& name) {
    GameObject* o = canvas->transform()->Find("Pages/" + name)->gameObject();
    return o->GetComponent<T>();
  }
  GameObject* Obj(const std::string& path) { return canvas->transform()->Find(path)->gameObject(); }
  // Asks for the whole chain of parents, so a part that is switched on inside a closed page counts
  // as not shown.
  bool Shown(const std::string& path) { return Obj(path)->activeInHierarchy(); }
  PlayerData& Player() { return data->PlayerData(); }
  int Held(ItemID id) { return Player().GetItemStackByID(id).Amount; }
  // The page is inactive in the scene, so it is switched on before Show; the frame after it lets
  // the page settle before the checks.
  SkinPage* OpenSkins() {
    SkinPage* page = Page<SkinPage>("Skins");
    page->gameObject()->SetActive(true);
    page->Show();
    Step();
    return page;
  }
  SkinBallView* View() { return Page<SkinBallView>("Skins/View"); }

  DataManager* data = nullptr;
  GameObject* canvas = nullptr;
};

TEST_F(ShopAndRewardTest, TheGridHasOneRowOfThreePerBallsAndHidesCellsPastTheEnd) {
  SkinPage* page = OpenSkins();
  ScrollView& list = *page->myScroller.Get();
  ASSERT_EQ(page->LstBallShop().size(), 24u);
  // 24 balls in rows of three make 8 rows.
  EXPECT_EQ(page->GetNumberOfCells(list), 8);
  // 260 is the height of the Row object in Scene, which serves as the template.
  EXPECT_FLOAT_EQ(page->GetCellViewSize(list, 7), 260.f);

  // A 25th ball needs a ninth row. Row 8 starts at ball 8 * 3 = 24, so its first cell shows the
  // extra ball and the other two have nothing to show and must be hidden.
  std::vector<ItemData> balls = page->LstBallShop();
  balls.push_back(ItemData(static_cast<ItemID>(124), "icon_ball_24", {}, "Extra", 24));
  page->SetLstBallShop(balls);
  EXPECT_EQ(page->GetNumberOfCells(list), 9);
  GameObject* row = page->GetCellView(list, 8, 8);
  ASSERT_NE(row, nullptr);
  auto* group = row->GetComponent<GroupSkinView>();
  EXPECT_TRUE(group->skillCell1->gameObject()->activeSelf());
  EXPECT_EQ(group->skillCell1->Model()->ItemID(), static_cast<ItemID>(124));
  EXPECT_FALSE(group->skillCell2->gameObject()->activeSelf());
  EXPECT_FALSE(group->skillCell3->gameObject()->activeSelf());
}

TEST_F(ShopAndRewardTest, ABallNotOwnedShowsItsPriceAndLooksTooDearWhenShort) {
  OpenSkins();
  EXPECT_EQ(View()->idBall, ItemID::Ball_0) << "the ball in use fills the panel when the page opens";
  EXPECT_TRUE(Shown("Pages/Skins/View/InUse"));

  View()->Show(ItemID::Ball_21);  // 8000 coins; the new player holds 600
  EXPECT_TRUE(Shown("Pages/Skins/View/BuyState"));
  EXPECT_FALSE(Shown("Pages/Skins/View/Use"));
  EXPECT_NE(View()->txt_Price->text.find("8000"), std::string::npos);
  EXPECT_TRUE(Shown("Pages/Skins/View/Buy/Dear"));
  EXPECT_FALSE(Shown("Pages/Skins/View/Buy/Cheap"));

  // With 600 coins against a price of 8000 the call has to leave both the coins and the ball count
  // as they were.
  View()->BuyBall();
  EXPECT_EQ(Held(ItemID::Coin), 600) << "a refused buy changes nothing";
  EXPECT_EQ(Held(ItemID::Ball_21), 0);

  // The player now holds 8600, which covers the 8000, so the same button changes from Dear to
  // Cheap.
  Player().AddItem(ItemStack(ItemID::Coin, 8000));
  View()->UpdateView();
  EXPECT_TRUE(Shown("Pages/Skins/View/Buy/Cheap"));

  // The ball itself is still not owned; holding one Free_Skin is enough to offer Use in place of
  // the price.
  Player().AddItem(ItemStack(ItemID::Free_Skin, 1));
  View()->UpdateView();
  EXPECT_TRUE(Shown("Pages/Skins/View/Use")) << "all skins free: every ball can be chosen";
}

TEST_F(ShopAndRewardTest, BuyingSelectsTheBallLogsItAndRefreshesTheBadges) {
  SkinPage* page = OpenSkins();
  // 600 + 1000 = 1600 coins, less the price of 500, gives the 1100 checked below.
  Player().AddItem(ItemStack(ItemID::Coin, 1000));
  // Ball_1 (Tomato, 500) sits in the first row, second cell.
  SkinCell* tomato = page->GetCellView(*page->myScroller.Get(), 0, 0)->GetComponent<GroupSkinView>()->skillCell2.Get();
  SkinCell* classic = page->GetCellView(*page->myScroller.Get(), 0, 0)->GetComponent<GroupSkinView>()->skillCell1.Get();
  EXPECT_TRUE(tomato->objStatus->CheckActiveByIndex(1)) << "not owned";
  // Selecting the cell puts its ball into the panel, and BuyBall then buys whatever ball the panel
  // holds.
  tomato->OnSelect(true);
  EXPECT_EQ(View()->idBall, ItemID::Ball_1);
  View()->BuyBall();
  EXPECT_EQ(Held(ItemID::Ball_1), 1);
  EXPECT_EQ(Held(ItemID::Coin), 1100);
  EXPECT_EQ(Player().IndexBallUse(), ItemID::Ball_1);
  EXPECT_TRUE(Shown("Pages/Skins/View/InUse"));
  EXPECT_TRUE(tomato->objStatus->CheckActiveByIndex(0));
  // Nothing in the case refreshes this cell, so its badge can only go out if the cell reacts to
  // the change of ball itself.
  EXPECT_FALSE(classic->objStatus->CheckActiveByIndex(0)) << "the old ball's badge follows ChangeBall";
  // Stops the case when nothing was logged, since back() on an empty list is undefined.
  ASSERT_FALSE(HandleAnalytics::Events().empty());
  EXPECT_EQ(HandleAnalytics::Events().back(), "BUY_TOMATO");
}

TEST_F(ShopAndRewardTest, TryingByVideoUsesTheBallWithoutOwningIt) {
  OpenSkins();
  View()->Show(ItemID::Ball_8);  // priced by video
  View()->BuyBall();
  EXPECT_EQ(Player().IndexBallUse(), ItemID::Ball_0) << "a video ball cannot be bought";

  // The outcome has to be set before the video is asked for. It is static state, which the fixture
  // clears again after the case.
  AdsBridge::SetVideoResultForTests(false);
  View()->TryBall();
  // The result arrives only when the video has run its length; the extra 0.1 seconds puts the
  // check clearly behind it.
  StepSeconds(AdsBridge::kVideoSeconds + 0.1);
  EXPECT_EQ(Player().IndexBallUse(), ItemID::Ball_0);

  AdsBridge::SetVideoResultForTests(true);
  View()->TryBall();
  StepSeconds(AdsBridge::kVideoSeconds + 0.1);
  EXPECT_EQ(Player().IndexBallUse(), ItemID::Ball_8);
  // A try changes the ball in use but not the stock, so the amount stays 0 while the panel already
  // says InUse.
  EXPECT_EQ(Held(ItemID::Ball_8), 0);
  EXPECT_TRUE(Shown("Pages/Skins/View/InUse"));
  EXPECT_EQ(HandleAnalytics::Events().back(), "TRY_PANDA");
}

TEST_F(ShopAndRewardTest, AnEndlessHeartPackIsDisabledWhileOneIsHeld) {
  ShopCS* shop = Page<ShopCS>("Shop");
  shop->gameObject()->SetActive(true);
  shop->Show();
  Step();
  // P3 is the one pack in Scene with a buy button wired. The assertion below makes sure that the
  // catalog still has the endless hearts at this position.
  PackView* hearts = Page<PackView>("Shop/P3");
  ASSERT_EQ(hearts->Model().LstReward().front().ItemID, ItemID::Free_Heart);
  EXPECT_TRUE(hearts->btn_Buy->interactable);
  // There is no frame and no new Show between the change and the check, so the button has to
  // follow the player's stock at once.
  Player().AddItem(ItemStack(ItemID::Free_Heart, 1));
  EXPECT_FALSE(hearts->btn_Buy->interactable);
  // A negative amount takes the item away again, which stands in for the hearts running out.
  Player().AddItem(ItemStack(ItemID::Free_Heart, -1));
  EXPECT_TRUE(hearts->btn_Buy->interactable) << "enabled again when it runs out";
}

TEST_F(ShopAndRewardTest, BuyingAPackTakesTheCoinsAndCreditsOnClaim) {
  ShopCS* shop = Page<ShopCS>("Shop");
  shop->gameObject()->SetActive(true);
  shop->Show();
  Step();
  PackView* hearts = Page<PackView>("Shop/P2");  // five hearts for 500 coins
  hearts->Buy();
  // The price is taken when the pack is bought, 600 - 500 = 100, while the hearts stay at 6 until
  // Claim raises them to 11.
  EXPECT_EQ(Held(ItemID::Coin), 100);
  RewardPage* reward = Page<RewardPage>("Reward");
  ASSERT_TRUE(reward->gameObject()->activeSelf());
  // Bought goods cannot be doubled, so the page offers the plain Claim and hides the set with the
  // video button.
  EXPECT_FALSE(reward->CanX2());
  EXPECT_TRUE(Shown("Pages/Reward/Claim"));
  EXPECT_FALSE(Shown("Pages/Reward/Set2"));
  EXPECT_EQ(Held(ItemID::Heart), 6);
  reward->Claim();
  EXPECT_EQ(Held(ItemID::Heart), 11);
}

TEST_F(ShopAndRewardTest, TheRewardBallGrantsSelectsAndThenRunsItsContinuation) {
  RewardBall* popup = Page<RewardBall>("Ball");
  bool ranWithBallSelected = false;
  // The continuation records which ball is in use at the moment it runs. It stays false if it runs
  // too early, so the case proves the order and not only the call.
  popup->Show(ItemStack(ItemID::Ball_5, 1), [&] { ranWithBallSelected = Player().IndexBallUse() == ItemID::Ball_5; });
  EXPECT_NE(popup->txt_Description->text.find("Grape"), std::string::npos);
  popup->Claim();
  EXPECT_TRUE(ranWithBallSelected);
  EXPECT_EQ(Held(ItemID::Ball_5), 1);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// A number of rewards with the left padding, cell width and horizontal spacing the grid must then
// have.
struct LayoutCase {
  int count;
  float padLeft, cell, spaceX;
};

TEST_F(ShopAndRewardTest, TheGridIsSizedForTheNumberOfRewards) {
  RewardPage* page = Page<RewardPage>("Reward");
  // One page is shown four times, so each Show has to work the layout out anew. Going from 10 down
  // to 5 also proves that cells 5 to 9, lit the round before, are hidden again.
  for (const LayoutCase& c : {LayoutCase{2, 140, 220, 60}, LayoutCase{3, 15, 220, 45}, LayoutCase{10, 0, 120, 45},
                              LayoutCase{5, 0, 120, 45}}) {
    std::vector<ItemStack> items(static_cast<size_t>(c.count), ItemStack(ItemID::Coin, 10));
    page->Show(items, false);
    const GridLayout& grid = *page->gridlayout.Get();
    EXPECT_FLOAT_EQ(grid.padding.left, c.padLeft) << c.count;
    EXPECT_FLOAT_EQ(grid.cellSize.x, c.cell) << c.count;
    EXPECT_FLOAT_EQ(grid.spacing.x, c.spaceX) << c.count;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(page->lstItemEffect[i]->gameObject()->activeSelf(), i < c.count) << c.count;
  }
}

TEST_F(ShopAndRewardTest, GridRewardsAreRevealedOneEveryHalfSecondAndABallPausesTheReveal) {
  RewardPage* page = Page<RewardPage>("Reward");
  std::vector<ItemStack> items(10, ItemStack(ItemID::Coin, 5));
  // Index 3 is the fourth reward, so three coin stacks are revealed before the ball comes.
  items[3] = ItemStack(ItemID::Ball_9, 1);
  page->Show(items, true);
  // Counts the cells whose inner Show object is visible, adding each answer as 0 or 1. The cells
  // themselves are active from the start and would say nothing about the reveal.
  auto revealed = [&] {
    int n = 0;
    for (auto& cell : page->lstItemEffect) n += cell->itemShow->gameObject()->activeInHierarchy();
    return n;
  };
  // The first reward is visible straight after Show, before any frame has run.
  EXPECT_EQ(revealed(), 1);
  StepSeconds(0.5 + 0.02);
  EXPECT_EQ(revealed(), 2);
  // About 1.5 seconds have now passed, with reveals at 0.5, 1.0 and 1.5 on top of the first: four
  // in all, the last of them the ball.
  StepSeconds(1.0);
  EXPECT_EQ(revealed(), 4);
  RewardBall* popup = Page<RewardBall>("Ball");
  ASSERT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(page->IsKeepStop());
  // Without the pause, three seconds would be enough to reveal all six that are left.
  StepSeconds(3.0);
  EXPECT_EQ(revealed(), 4) << "the reveal waits for the ball to be claimed";
  page->Claim();
  EXPECT_EQ(Held(ItemID::Coin), 600) << "no claim while revealing";
  popup->Claim();
  EXPECT_EQ(Held(ItemID::Ball_9), 1);
  // Claiming the ball starts the reveal again, and the fifth reward needs its own half second.
  StepSeconds(0.55);
  EXPECT_EQ(revealed(), 5);
  StepSeconds(0.5 * 5 + 0.1);
  EXPECT_EQ(revealed(), 10);
  // All ten are visible, but the reveal counts as finished only half a second after the last one,
  // and until then the claim buttons stay hidden.
  EXPECT_FALSE(Shown("Pages/Reward/Set2/ClaimAds"));
  StepSeconds(0.5);
  EXPECT_FALSE(page->IsRevealing());
  EXPECT_TRUE(Shown("Pages/Reward/Set2/ClaimAds"));
}

TEST_F(ShopAndRewardTest, ClaimWithoutDoublingShowsThreeSecondsAfterTheLastReveal) {
  RewardPage* page = Page<RewardPage>("Reward");
  // A lone reward is complete at once, so the video offer stands there without any frame having
  // run, while the way to decline is still hidden.
  page->Show(std::vector<ItemStack>{{ItemID::Coin, 50}}, true);
  EXPECT_TRUE(Shown("Pages/Reward/Set2/ClaimAds"));
  EXPECT_FALSE(Shown("Pages/Reward/Set2/NoThanks"));
  EXPECT_FALSE(Shown("Pages/Reward/Claim"));
  // The two checks, at 2.9 and 3.1 seconds, enclose the three-second mark without depending on the
  // exact frame.
  StepSeconds(2.9);
  EXPECT_FALSE(Shown("Pages/Reward/Set2/NoThanks"));
  StepSeconds(0.2);
  EXPECT_TRUE(Shown("Pages/Reward/Set2/NoThanks"));
}

TEST_F(ShopAndRewardTest, DoublingByVideoCreditsTwiceTheRewardsAndAFailedVideoKeepsThePage) {
  RewardPage* page = Page<RewardPage>("Reward");
  page->Show(std::vector<ItemStack>{{ItemID::Coin, 50}, {ItemID::Heart, 1}}, true);
  // Two rewards need one half second for the second and another to finish, so 1.2 seconds puts the
  // video claim behind the reveal.
  StepSeconds(1.2);
  AdsBridge::SetVideoResultForTests(false);
  page->ClaimAds();
  StepSeconds(AdsBridge::kVideoSeconds + 0.1);
  // A failed video credits nothing and leaves the page open, so the same button can be pressed
  // again below.
  EXPECT_TRUE(page->gameObject()->activeSelf());
  EXPECT_EQ(Held(ItemID::Coin), 600);
  AdsBridge::SetVideoResultForTests(true);
  page->ClaimAds();
  StepSeconds(AdsBridge::kVideoSeconds + 0.1);
  EXPECT_FALSE(page->gameObject()->activeSelf());
  // Both stacks are doubled: 600 + 2 * 50 = 700 coins and 6 + 2 * 1 = 8 hearts.
  EXPECT_EQ(Held(ItemID::Coin), 700);
  EXPECT_EQ(Held(ItemID::Heart), 8);
}

TEST_F(ShopAndRewardTest, APackCreditsOnlyItsFirstStackAndASingleBallSkipsThePage) {
  RewardPage* page = Page<RewardPage>("Reward");
  // Each pack has a second stack that must be ignored. First stacks alone give 640 coins and 8
  // hearts; crediting everything would give 1639 and 11.
  std::vector<Pack> packs{Pack("p", "n", "d", {{ItemID::Coin, 40}, {ItemID::Heart, 3}}, {}),
                          Pack("q", "n", "d", {{ItemID::Heart, 2}, {ItemID::Coin, 999}}, {})};
  page->Show(packs, false);
  StepSeconds(1.2);
  page->Claim();
  EXPECT_EQ(Held(ItemID::Coin), 640);
  EXPECT_EQ(Held(ItemID::Heart), 8);

  // Only the first stack decides here too: it is a ball, so the ball popup takes over and the
  // reward page does not stay open.
  page->Show(std::vector<Pack>{Pack("b", "n", "d", {{ItemID::Ball_7, 1}, {ItemID::Coin, 5}}, {})}, true);
  EXPECT_FALSE(page->gameObject()->activeSelf());
  RewardBall* popup = Page<RewardBall>("Ball");
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  popup->Claim();
  EXPECT_EQ(Player().IndexBallUse(), ItemID::Ball_7);
}

TEST_F(ShopAndRewardTest, TheHelpBallPageGoesOnWithTheQueueWhenTheVideoFails) {
  BallHelpPage* help = Page<BallHelpPage>("Help");
  int ran = 0;
  AdsBridge::SetVideoResultForTests(false);
  help->Show(ItemID::Ball_3, [&] { ++ran; });
  help->GetSkin();
  // A declined video answers once the request has run out.
  StepSeconds(AdsBridge::kNoVideoSeconds + 0.1);
  // After a failure the help page closes, runs the continuation exactly once and grants nothing,
  // so the queue behind it is not held up.
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(help->gameObject()->activeSelf());
  EXPECT_EQ(Held(ItemID::Ball_3), 0);

  AdsBridge::SetVideoResultForTests(true);
  help->Show(ItemID::Ball_3, [&] { ++ran; });
  help->GetSkin();
  StepSeconds(AdsBridge::kVideoSeconds + 0.1);
  // On success the continuation is handed to the ball popup. Running it here as well would move
  // the queue on twice.
  EXPECT_EQ(ran, 1) << "the ball popup runs the queue on when claimed";
  Page<RewardBall>("Ball")->Claim();
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(Held(ItemID::Ball_3), 1);
}

class BoxHelpTest : public ShopAndRewardTest {
 protected:
  // The ball id is set after the component is added but before the first frame, which is when the
  // cage has it to work with. The cage stands at the origin, so ball positions in the cases are
  // offsets from it.
  BoxHelp* MakeCage(ItemID ball) {
    GameObject* cage = GameObject::Create("Cage");
    cage->transform()->SetPosition({0.f, 0.f, 0.f});
    auto* box = cage->AddComponent<BoxHelp>();
    box->idBall = ball;
    Step();
    return box;
  }
  // The ball gets no frame of its own, so it is still exactly where it was put when the cage looks
  // at it.
  Ball* MakeBall(Vector3 at) {
    GameObject* o = GameObject::Create("Player");
    o->transform()->SetPosition(at);
    return o->AddComponent<Ball>();
  }
};

TEST_F(BoxHelpTest, OnlyABallLandingOnTheCageFreesItAndOnlyOnce) {
  GameObject* flowObject = GameObject::Create("Flow");
  // The freed ball is reported through this object's BallHelp, so it has to exist before a cage is
  // opened.
  GameManager* flow = flowObject->AddComponent<GameManager>();
  BoxHelp* box = MakeCage(ItemID::Ball_3);
  ASSERT_TRUE(box->gameObject()->activeSelf());
  // The first ball is level with the cage at one side and the second is below it. The one that
  // frees it is above, and its offset of 0.1 to the side does no harm.
  box->TriggerBall(MakeBall({1.f, 0.f, 0.f}));
  box->TriggerBall(MakeBall({0.f, -1.f, 0.f}));
  EXPECT_FALSE(box->UnLock) << "from the side or below nothing happens";
  EXPECT_EQ(flow->BallHelp, ItemID::None);
  box->TriggerBall(MakeBall({0.1f, 1.f, 0.f}));
  EXPECT_TRUE(box->UnLock);
  EXPECT_EQ(flow->BallHelp, ItemID::Ball_3);
  // Set back to None so that a second report would show; otherwise the old value would hide it.
  flow->BallHelp = ItemID::None;
  box->TriggerBall(MakeBall({0.f, 1.f, 0.f}));
  EXPECT_EQ(flow->BallHelp, ItemID::None) << "freed once";
}

TEST_F(BoxHelpTest, ACageOfAnOwnedBallIsNotInTheLevel) {
  // The ball is given before the cage is made, because the cage decides in its first frame whether
  // it belongs in the level. It only switches its object off, so the returned pointer can still be
  // asked.
  Player().AddItem(ItemStack(ItemID::Ball_4, 1));
  EXPECT_FALSE(MakeCage(ItemID::Ball_4)->gameObject()->activeSelf());
  EXPECT_FALSE(MakeCage(ItemID::Coin)->gameObject()->activeSelf()) << "only a ball can be caged";
}

TEST_F(ShopAndRewardTest, TheBuySuggestionBuysForCoinsOrStaysWhenShort) {
  GameObject* o = GameObject::Create("Suggest");
  auto* suggest = o->AddComponent<BallSuggest>();
  int ran = 0;
  suggest->Show(ItemID::Ball_2, [&] { ++ran; });  // 800 coins
  // 600 coins do not cover 800, so the suggestion stays open and the continuation has to wait.
  suggest->BuyBall();
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(ran, 0);
  // 600 + 300 = 900 now covers the price, and a second press on the same open suggestion buys the
  // ball, puts it in use, closes the suggestion and runs the continuation once.
  Player().AddItem(ItemStack(ItemID::Coin, 300));
  suggest->BuyBall();
  EXPECT_EQ(Held(ItemID::Ball_2), 1);
  EXPECT_EQ(Player().IndexBallUse(), ItemID::Ball_2);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(ran, 1);
}

}  // namespace shoptest

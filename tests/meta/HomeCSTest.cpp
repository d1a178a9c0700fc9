/*
 * Opens the home page as plain home, win or lose screen and checks what it shows, logs, charges
 * and opens. A test puts level, theme, coins and progress into flow and data first and then calls
 * OpenHome or Show, since the page settles a result as it appears: a win moves CurLevel on at that
 * moment. Popups and meta pages are reached through the callbacks in home->pages, which several
 * tests swap for lambdas that record the call and run `next` to let the popup chain go on. The
 * last group keeps the callbacks the scene plugs in and follows them into the real pages.
 */
#include "meta/HomeCS.h"
#include "meta/BallHelpPage.h"
#include "meta/RewardBall.h"
#include "meta/ShopCS.h"
#include "meta/SkinPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/DisplayObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "level/Btn_Retry.h"
#include "meta/UIHomeBall.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using leveltest::EventCounter;
using metatest::SecondsUntil;
using metatest::Step;
using metatest::StepSeconds;
using TypeScene = SceneGame::TypeScene;

// Matches the whole name, so the number format counts: win, fail, skip and replay events carry the
// zero-based level padded to three digits (LEVEL_WIN_004), the play event carries it bare
// (LEVEL_PLAY_7).
bool Logged(const std::string& event) {
  const auto& events = HandleAnalytics::Events();
  return std::find(events.begin(), events.end(), event) != events.end();
}

class HomeCSTest : public metatest::HomeFixture {
 protected:
  // The path is relative to the home page, so OpenHome must have run. A missing object or one
  // without a Button gives nullptr, which callers assert on before they press.
  Button* ButtonAt(const std::string& path) {
    Transform* t = home->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<Button>() : nullptr;
  }
  void SetPassed(Theme theme, int passed) {
    data->PlayerData().AddTheme(theme);
    data->PlayerData().GetThemeSaveByTheme(theme)->Level = passed;
  }
};

// What each mode shows: the result screens share the veil, the banner and the result label;
// only the win screen celebrates; the home screen has its own buttons and label.
TEST_F(HomeCSTest, EachModeShowsItsOwnGroups) {
  struct Case {
    TypeHome mode;
    bool veil, winBanner, loseBanner, celebration, homeButtons, homeLabel, resultLabel;
    const char* actions;
  } cases[] = {
      {TypeHome::Home, false, false, false, false, true, true, false, "Actions/HomeActions"},
      {TypeHome::Win, true, true, false, true, false, false, true, "Actions/WinActions"},
      {TypeHome::Lose, true, false, true, false, false, false, true, "Actions/LoseActions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Each row gets a fresh world, because opening a result screen changes the play state. The
    // framework has already run SetUp once and will run TearDown once more after the last row, so
    // both have to bear repeated calls.
    World::Reset();
    SetUp();
    flow->CurLevel = 3;
    OpenHome(c.mode);
    EXPECT_EQ(home->HomeType(), c.mode);
    EXPECT_EQ(Shows("Background"), c.veil);
    EXPECT_EQ(Shows("Banners/Win"), c.winBanner);
    EXPECT_EQ(Shows("Banners/Lose"), c.loseBanner);
    EXPECT_EQ(Shows("Celebration"), c.celebration);
    EXPECT_EQ(Shows("BtnStyle/HomeSet"), c.homeButtons);
    EXPECT_EQ(Shows("LevelStyle/HomeLevel"), c.homeLabel);
    EXPECT_EQ(Shows("LevelStyle/ResultLevel"), c.resultLabel);
    // One action group shows and the other two must be hidden. Going through std::string compares
    // the text; two plain char pointers would compare addresses.
    for (const char* group : {"Actions/HomeActions", "Actions/WinActions", "Actions/LoseActions"})
      EXPECT_EQ(Shows(group), std::string(group) == c.actions) << group;
    // Levels count from 0 inside and from 1 on screen, so index 3 reads "4". On the win screen
    // CurLevel is 4 by now, yet the label must still read "4".
    EXPECT_EQ(home->txt_Level_SI->text, "4") << "the number of the level played (or to play)";
    EXPECT_EQ(home->txt_Level_SII->text, "4");
    TearDown();
  }
}

// Opening the win screen takes CurLevel from 4 to 5, and the label reads "5" because it is the won
// index 4 plus one; a label taken from the moved level would read "6". A loss logs the same index
// but leaves CurLevel alone.
TEST_F(HomeCSTest, TheResultScreensReportTheLevelAndOnlyTheWinMovesOn) {
  flow->CurLevel = 4;
  OpenHome(TypeHome::Win);
  EXPECT_TRUE(Logged("LEVEL_WIN_004"));
  EXPECT_EQ(flow->CurLevel, 5);
  EXPECT_EQ(home->txt_Level_SII->text, "5") << "the label keeps the level just won";

  World::Reset();
  SetUp();
  flow->CurLevel = 4;
  OpenHome(TypeHome::Lose);
  EXPECT_TRUE(Logged("LEVEL_FAIL_004"));
  EXPECT_EQ(flow->CurLevel, 4);
  Btn_Retry* overlay = home->btn_Retry_Loser->gameObject()->GetComponent<Btn_Retry>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->objDisable->gameObject()->activeSelf()) << "the retry button starts covered";
  // The extra 0.2 seconds puts the check clearly past the end of the drain, so it does not hang on
  // the exact frame in which the cover goes away.
  StepSeconds(Btn_Retry::kDrainSeconds + 0.2);
  EXPECT_FALSE(overlay->objDisable->gameObject()->activeSelf());
}

// Winning the last level of a theme unlocks the next one, unless it was the last theme.
TEST_F(HomeCSTest, TheEndOfAThemeUnlocksTheNextUnlessItIsTheLast) {
  // Level indices run on across themes, thirty to a theme: the grass field ends at 29 and the deep
  // forest starts at 30. Winning 29 therefore gives 30 in every row that uses it; what differs is
  // whether the theme changes with it. CurLevel also goes up when nothing follows, as in 31 to 32,
  // and there the next-level button is hidden instead.
  struct Case {
    const char* what;
    Theme theme;
    int level;  // global index of the level won
    Theme maxTheme;
    bool nextShown;
    Theme expectTheme;
    int expectLevel;
    bool unlocked;  // the next theme was added
  } cases[] = {
      {"level 30 of the grass field", Theme::GrassField, 29, Theme::Deep_Forest, true, Theme::Deep_Forest, 30, true},
      {"a level inside the theme", Theme::GrassField, 12, Theme::Deep_Forest, true, Theme::GrassField, 13, false},
      {"the last level of the last theme built", Theme::Deep_Forest, 31, Theme::Deep_Forest, false, Theme::Deep_Forest, 32,
       false},
      {"the grass field when it is the last theme", Theme::GrassField, 29, Theme::GrassField, false, Theme::GrassField, 30,
       false},
      {"the factory, whatever the last theme", Theme::Factory, 149, Theme::Factory, false, Theme::Factory, 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World::Reset();
    SetUp();
    data->MaxTheme = c.maxTheme;
    flow->CurTheme = c.theme;
    flow->CurLevel = c.level;
    // Has to be listening before OpenHome, because the unlock and its event happen while the win
    // screen opens.
    EventCounter<EventStruct::UpdateMapAndLevel> reloads;
    OpenHome(TypeHome::Win);
    EXPECT_EQ(Shows("Actions/WinActions/btn_NextLevel"), c.nextShown);
    EXPECT_EQ(flow->CurTheme, c.expectTheme);
    EXPECT_EQ(flow->CurLevel, c.expectLevel);
    // Themes follow each other in enum order. The save lookup gives null for a theme the player
    // does not have, so a non-null result means this win added it.
    const Theme next = static_cast<Theme>(static_cast<int>(c.theme) + 1);
    EXPECT_EQ(data->PlayerData().GetThemeSaveByTheme(next) != nullptr, c.unlocked);
    EXPECT_EQ(reloads.count, c.unlocked ? 1 : 0);
    EXPECT_EQ(home->txt_Level_SII->text, std::to_string(c.level + 1));
    TearDown();
  }
}

// The rating prompt is due only on a win, at a few levels, and only before the player has
// gone past them (and never once he has rated).
TEST_F(HomeCSTest, TheRatingPromptFollowsItsTable) {
  OpenHome(TypeHome::Home);
  int asked = 0;
  // Calling `next` at once stands for a prompt closed straight away. Without it the chain would
  // still be waiting when the following row shows the page again.
  home->pages.rateUs = [&](HomeCS::Action next) {
    ++asked;
    next();
  };
  // A prompt is due at indices 4, 14, 34, 64, 99 and 150 while the passed count is at most the
  // index plus one: 4 with 5 passed asks, 4 with 6 does not, and 34 with 5 still does. Indices 3
  // and 5 do not ask even with nothing passed, and a loss, the plain home screen or an earlier
  // rating rules it out as well.
  struct Case {
    int level;
    int passed;
    bool hasRate;
    TypeHome mode;
    bool due;
  } cases[] = {
      {4, 5, false, TypeHome::Win, true},    {4, 6, false, TypeHome::Win, false},  {4, 5, true, TypeHome::Win, false},
      {4, 5, false, TypeHome::Lose, false},  {4, 5, false, TypeHome::Home, false}, {14, 15, false, TypeHome::Win, true},
      {14, 16, false, TypeHome::Win, false}, {34, 5, false, TypeHome::Win, true},  {64, 65, false, TypeHome::Win, true},
      {99, 100, false, TypeHome::Win, true}, {150, 151, false, TypeHome::Win, true}, {150, 152, false, TypeHome::Win, false},
      {5, 0, false, TypeHome::Win, false},   {3, 0, false, TypeHome::Win, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " passed " << c.passed << " rated " << c.hasRate);
    // All rows share one page, and a win row moves CurLevel on (4 becomes 5), so each row writes
    // its whole state again before Show.
    flow->CurTheme = Theme::GrassField;
    flow->CurLevel = c.level;
    data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level = c.passed;
    data->PlayerData().HasRate = c.hasRate;
    flow->HomeType = c.mode;
    asked = 0;
    home->Show();
    EXPECT_EQ(asked, c.due ? 1 : 0);
  }
}

// The help page keeps its `next` instead of calling it, which holds the chain open so that the
// test can look at it halfway. The other two callbacks continue at once.
TEST_F(HomeCSTest, AfterALostRunTheHelpBallOfferComesFirstAndTheBuyOfferAfterItCloses) {
  OpenHome(TypeHome::Home);
  std::vector<std::string> opened;
  HomeCS::Action closeHelp;
  home->pages.ballHelp = [&](ItemID ball, HomeCS::Action next) {
    // The item id goes into the record as its number: Ball_3 is 103 and Ball_5 is 105, so the
    // expected strings fix both the order and the ball passed along.
    opened.push_back("help " + std::to_string(static_cast<int>(ball)));
    closeHelp = next;
  };
  home->pages.rateUs = [&](HomeCS::Action next) {
    opened.push_back("rate");
    next();
  };
  home->pages.ballSuggest = [&](ItemID ball, HomeCS::Action next) {
    opened.push_back("buy " + std::to_string(static_cast<int>(ball)));
    next();
  };
  flow->BallHelp = ItemID::Ball_3;
  data->PlayerData().SetIndexBallUse(ItemID::Ball_5);  // not owned: tried for this run
  flow->CurLevel = 4;
  // Index 4 with 4 passed would bring up the rating prompt on a win, so its absence below is due
  // to the loss alone.
  data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level = 4;
  flow->HomeType = TypeHome::Lose;
  home->Show();
  ASSERT_EQ(opened, std::vector<std::string>{"help 103"});
  // The help popup is already open and no longer counted; the one still pending is the buy offer.
  EXPECT_EQ(home->PendingPopups(), 1u);
  ASSERT_TRUE(closeHelp);
  closeHelp();
  EXPECT_EQ(opened, (std::vector<std::string>{"help 103", "buy 105"})) << "no rating prompt after a loss";
  EXPECT_EQ(home->PendingPopups(), 0u);
}

// A freed ball and a rating level are set up too, but the buy offer alone has a callback. The
// chain has to reach it without stopping at an empty slot, where nobody would call `next`.
TEST_F(HomeCSTest, APopupWhosePageIsNotBuiltIsLeftOutOfTheChain) {
  OpenHome(TypeHome::Home);
  // The shipped home scene plugs in the pages that exist; this is about one that does not.
  home->pages = {};
  std::vector<std::string> opened;
  home->pages.ballSuggest = [&](ItemID, HomeCS::Action next) {
    opened.push_back("buy");
    next();
  };
  flow->BallHelp = ItemID::Ball_3;
  data->PlayerData().SetIndexBallUse(ItemID::Ball_5);
  flow->HomeType = TypeHome::Win;
  flow->CurLevel = 4;
  home->Show();
  EXPECT_EQ(opened, std::vector<std::string>{"buy"});

  // The plain home screen queues nothing, even with a rescued and a tried ball.
  opened.clear();
  flow->HomeType = TypeHome::Home;
  home->Show();
  EXPECT_TRUE(opened.empty());
}

TEST_F(HomeCSTest, CoinsOfTheRunDoubleOnceForAVideo) {
  flow->CoinInGame = 40;
  // Read before the page opens, so the final sum shows that the video adds the run's 40 coins
  // once, whatever the two taps ask for.
  const int coins = Amount(ItemID::Coin);
  OpenHome(TypeHome::Win);
  ASSERT_TRUE(Shows("BtnStyle/Coinx2"));
  EXPECT_NE(home->txt_coin->text.find("40"), std::string::npos);
  home->btn_Coinx2->Press();
  home->btn_Coinx2->Press();  // a second tap while the video plays
  EXPECT_EQ(AdsBridge::VideoRequests(), 1);
  StepSeconds(AdsBridge::kVideoSeconds + 0.05);
  EXPECT_FALSE(Shows("BtnStyle/Coinx2")) << "hidden at once, before the coins arrive";
  EXPECT_EQ(Amount(ItemID::Coin), coins);
  // The balance changes some time after the video ends. The first change need not be the full sum,
  // so two more seconds pass before the total is compared.
  ASSERT_GT(SecondsUntil([&] { return Amount(ItemID::Coin) != coins; }, 5.0), 0.0);
  StepSeconds(2.0);
  EXPECT_EQ(Amount(ItemID::Coin), coins + 40);
}

TEST_F(HomeCSTest, ADeclinedDoublingVideoLeavesTheOfferAndAWinWithoutCoinsHasNone) {
  flow->CoinInGame = 25;
  const int coins = Amount(ItemID::Coin);
  OpenHome(TypeHome::Win);
  // Has to be set before the press, which starts the video request. A refused video must leave the
  // balance as it was and make the button usable again, although a second tap during a running
  // request is ignored.
  AdsBridge::SetVideoResultForTests(false);
  home->btn_Coinx2->Press();
  StepSeconds(AdsBridge::kNoVideoSeconds + 0.5);
  EXPECT_TRUE(Shows("BtnStyle/Coinx2"));
  EXPECT_TRUE(home->btn_Coinx2->IsInteractable()) << "the offer can be taken again";
  EXPECT_EQ(Amount(ItemID::Coin), coins);

  World::Reset();
  SetUp();
  // With no coins from the run there is nothing to double, so the win screen hides the offer.
  flow->CoinInGame = 0;
  OpenHome(TypeHome::Win);
  EXPECT_FALSE(Shows("BtnStyle/Coinx2"));
}

// Retry after a win plays the won level again (the page had moved on); after a loss the
// same level. Both spend a heart.
TEST_F(HomeCSTest, RetryOnTheWinScreenStepsBackRetryOnTheLoseScreenDoesNot) {
  // Both rows end on 6 by different ways: the win screen has moved CurLevel to 7 and retry takes
  // it back, while after a loss it stayed at 6.
  struct Case {
    TypeHome mode;
    const char* button;
    int expectLevel;
  } cases[] = {
      {TypeHome::Win, "Actions/WinActions/btn_Retry_Win", 6},
      {TypeHome::Lose, "Actions/LoseActions/btn_Retry_Loser", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    World::Reset();
    SetUp();
    flow->CurLevel = 6;
    OpenHome(c.mode);
    // Read once the page is open, so the difference of one is the price of the retry press and
    // nothing else.
    const int hearts = Amount(ItemID::Heart);
    ASSERT_NE(ButtonAt(c.button), nullptr);
    ButtonAt(c.button)->Press();
    EXPECT_EQ(flow->CurLevel, c.expectLevel);
    EXPECT_EQ(Amount(ItemID::Heart), hearts - 1);
    EXPECT_TRUE(LoadRequested(TypeScene::InGame));
    // The replay of level 6 is logged from the lose screen; after a win this name must not turn
    // up.
    EXPECT_EQ(Logged("LEVEL_REPLAY_006"), c.mode == TypeHome::Lose);
    TearDown();
  }
}

// The two presses make one request and move at most one level. The log entry comes with the press,
// so it is there even when the video is refused, while the level and the scene wait for the
// answer.
TEST_F(HomeCSTest, SkipLogsAtOnceAndMovesOnOnlyAfterAWatchedVideo) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched);
    World::Reset();
    SetUp();
    flow->CurLevel = 2;
    OpenHome(TypeHome::Lose);
    AdsBridge::SetVideoResultForTests(watched);
    const int hearts = Amount(ItemID::Heart);
    home->btn_Skip->Press();
    home->btn_Skip->Press();
    EXPECT_TRUE(Logged("LEVEL_SKIP_002")) << "logged before the video answers";
    EXPECT_EQ(AdsBridge::VideoRequests(), 1);
    EXPECT_EQ(flow->CurLevel, 2);
    StepSeconds(AdsBridge::kVideoSeconds + 0.05);
    EXPECT_EQ(flow->CurLevel, watched ? 3 : 2) << "one level skipped, not two";
    EXPECT_EQ(Amount(ItemID::Heart), hearts) << "a skip costs no heart";
    // Enough time has passed for the load to finish, so this looks at the scene itself and not at
    // a load request, as the tests do that check right after a press.
    EXPECT_EQ(scenes->CurScene() == TypeScene::InGame, watched);
    TearDown();
  }
}

// The win screen moves from 7 to 8 on opening, so the next-level button just plays CurLevel and
// must not add another one. Starting from the plain home screen costs a heart; going on after a
// win does not.
TEST_F(HomeCSTest, StartAndNextLevelPlayTheCurrentLevel) {
  flow->CurLevel = 7;
  OpenHome(TypeHome::Home);
  const int hearts = Amount(ItemID::Heart);
  home->btn_StartGame->Press();
  EXPECT_EQ(Amount(ItemID::Heart), hearts - 1);
  EXPECT_TRUE(LoadRequested(TypeScene::InGame));
  EXPECT_TRUE(Logged("LEVEL_PLAY_7"));

  World::Reset();
  SetUp();
  flow->CurLevel = 7;
  OpenHome(TypeHome::Win);
  const int before = Amount(ItemID::Heart);
  home->btn_NextLevel->Press();
  EXPECT_EQ(flow->CurLevel, 8);
  EXPECT_EQ(Amount(ItemID::Heart), before) << "the next level is free";
  EXPECT_TRUE(LoadRequested(TypeScene::InGame));
}

// The same page object changes its mode: the scene is not opened again, and the checks follow the
// press without a frame between them.
TEST_F(HomeCSTest, BackToHomeSwitchesTheResultScreenToThePlainOne) {
  flow->CurLevel = 1;
  OpenHome(TypeHome::Lose);
  home->btn_Level_ComeBackHome->Press();
  EXPECT_EQ(flow->HomeType, TypeHome::Home);
  EXPECT_EQ(home->HomeType(), TypeHome::Home);
  EXPECT_FALSE(Shows("Background"));
  EXPECT_TRUE(Shows("Actions/HomeActions"));
  EXPECT_TRUE(Shows("BtnStyle/HomeSet"));
}

TEST_F(HomeCSTest, MetaPagesNotBuiltYetSayComingSoonAndPluggedOnesOpen) {
  OpenHome(TypeHome::Home);
  // The shipped home scene plugs in the pages that exist; this is about those that do not.
  home->pages = {};
  for (const char* path : {"BtnStyle/HomeSet/RightColumn/btn_Shop", "BtnStyle/HomeSet/RightColumn/btn_Skin",
                           "BtnStyle/HomeSet/btn_Setting", "BtnStyle/HomeSet/LeftColumn/btn_DailyReward",
                           "BtnStyle/HomeSet/LeftColumn/btn_Spine"}) {
    SCOPED_TRACE(path);
    // Cleared for each button, otherwise the notice of the button before would satisfy the check.
    noticeText->text.clear();
    ASSERT_NE(ButtonAt(path), nullptr);
    ButtonAt(path)->Press();
    EXPECT_EQ(noticeText->text, "Coming soon");
  }
  int opened = 0;
  // Plugged in while the page is already open, so the button has to look up its callback when it
  // is pressed. A page that opens must not leave the notice as well.
  home->pages.shop = [&] { ++opened; };
  noticeText->text.clear();
  ButtonAt("BtnStyle/HomeSet/RightColumn/btn_Shop")->Press();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(noticeText->text.empty());
}

TEST_F(HomeCSTest, TheLevelMapButtonsOpenTheMapOverTheHomePage) {
  OpenHome(TypeHome::Home);
  home->btn_Level_Home->Press();
  Step();
  EXPECT_FALSE(home->gameObject()->activeSelf()) << "the map hides the home page";
  // The home page is hidden but stays in the list next to the map, so closing the map can bring it
  // back.
  EXPECT_EQ(UIManager::Instance()->lstPage.size(), 2u);
}

}  // namespace

namespace {

// The testers' level field: shown only in the test-level configuration, starting at the
// level asked for; what is typed there (trimmed) is the level the start button plays.
TEST_F(HomeCSTest, TheTestLevelFieldPicksTheLevelToPlay) {
  // The test-level settings must be in place before the home page opens, since the page decides
  // then whether the field shows and what it starts with: index 6 appears as "7".
  RootManager* root = managers->AddComponent<RootManager>();
  root->testLevel = true;
  root->levelTest = 6;
  OpenHome(TypeHome::Home);
  ASSERT_TRUE(Shows("Actions/HomeActions/LevelField"));
  EXPECT_EQ(home->_inputField->text, "7");
  // Typed numbers count from 1: "7" plays index 6 and " 12 " plays 11 once trimmed. An empty field
  // counts as the first level, while "abc" and "0" start nothing.
  struct Case {
    const char* typed;
    bool starts;
    int level;
  } cases[] = {{"7", true, 6}, {" 12 ", true, 11}, {"", true, 0}, {"abc", false, 0}, {"0", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // No row leads to 99, so finding it afterwards proves that a refused entry left the level
    // untouched.
    flow->CurLevel = 99;
    home->_inputField->SetTextWithoutNotify(c.typed);
    home->btn_StartGame->Press();
    if (c.starts) {
      EXPECT_EQ(flow->CurLevel, c.level);
    } else {
      EXPECT_EQ(flow->CurLevel, 99);
      EXPECT_NE(noticeText->text.find("is not a level number"), std::string::npos);
    }
  }
}

}  // namespace

namespace homeshop {

// Leaves home->pages as the scene fills it, so a press here runs through to the real page.
class HomeShopTest : public metatest::HomeFixture {};

// The shipped home scene: the skin and shop buttons open their pages.
TEST_F(HomeShopTest, TheSkinAndShopButtonsOpenTheirPages) {
  HomeCS* page = OpenHome(TypeHome::Home);
  page->transform()->Find("BtnStyle/HomeSet/RightColumn/btn_Skin")->gameObject()->GetComponent<Button>()->Press();
  SkinPage* skins = UIManager::Instance()->GetPageByType<SkinPage>();
  ASSERT_NE(skins, nullptr);
  EXPECT_TRUE(skins->gameObject()->activeInHierarchy());
  EXPECT_EQ(skins->LstBallShop().size(), 24u);
  // Puts the skin page out of the way, so the shop is opened from the home page and not on top of
  // another page.
  skins->gameObject()->SetActive(false);
  page->transform()->Find("BtnStyle/HomeSet/RightColumn/btn_Shop")->gameObject()->GetComponent<Button>()->Press();
  ShopCS* shop = UIManager::Instance()->GetPageByType<ShopCS>();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->gameObject()->activeInHierarchy());
  EXPECT_TRUE(shop->IsRender);
}

// After a lost run the ball freed from a cage is offered; claiming it for a video hands it over.
TEST_F(HomeShopTest, AFreedBallIsOfferedAfterALostRun) {
  // Must be set before OpenHome, because the lose screen starts its popup chain while it opens.
  flow->BallHelp = ItemID::Ball_9;
  OpenHome(TypeHome::Lose);
  BallHelpPage* help = UIManager::Instance()->GetPageByType<BallHelpPage>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->gameObject()->activeInHierarchy());
  EXPECT_EQ(help->itemID, ItemID::Ball_9);
  AdsBridge::SetVideoResultForTests(true);
  // The ball arrives in steps: this call asks for the video, the watched video brings up the
  // reward popup, and Claim there adds the ball and puts it in use. Checking the inventory before
  // Claim would be too early.
  help->GetSkin();
  metatest::StepSeconds(AdsBridge::kVideoSeconds + 0.2);
  ::RewardBall* popup = UIManager::Instance()->RewardBall<::RewardBall>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->gameObject()->activeInHierarchy());
  popup->Claim();
  EXPECT_EQ(data->PlayerData().GetItemStackByID(ItemID::Ball_9).Amount, 1);
  EXPECT_EQ(data->PlayerData().IndexBallUse(), ItemID::Ball_9);
}

}  // namespace homeshop

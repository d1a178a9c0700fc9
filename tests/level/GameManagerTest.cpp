/*
 * Follows the level flow from the request to start a play to its win or loss: what a start costs,
 * which level and theme come next, how a map is built behind the mask, how lives are lost and
 * given back, and what a win records. Tests drive it by direct calls and dispatched events, then
 * read the results from item amounts, scene loads, analytics, ad requests and the run report.
 * CurLevel counts through the themes, while a map's LevelMap counts within its own: with 30
 * grass-field levels, level 31 is the forest's level 1. Theme progress is the number of levels
 * won.
 */
#include "level/GameManager.h"

#include <gtest/gtest.h>

#include <string>

#include "ball/Ball.h"
#include "ball/BallMove.h"
#include "ball/BoundCS.h"
#include "ball/ButtonKey.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraController.h"
#include "engine/ui/UISystem.h"
#include "level/GateCS.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using leveltest::EventCounter;
using leveltest::SecondsUntil;
using leveltest::Step;
using leveltest::StepSeconds;
using TypeScene = SceneGame::TypeScene;

class GameManagerTest : public leveltest::LevelFixture {
 protected:
  // The level scene with the iris closed over it, as the level map leaves it.
  MaskPage* CloseMaskOverTheLevelScene() {
    MaskPage* mask = coretest::BuildMask(0.2f);
    scenes->maskPage = mask;
    BuildLevelScene();
    Step();
    mask->StartClose(nullptr, false);
    // The iris takes time to close, so steps are run until it reports closed. A positive result
    // means that it got there within the limit.
    EXPECT_GT(SecondsUntil([&] { return mask->IsClosed(); }), 0.0);
    return mask;
  }
};

// ---- starting a play ---------------------------------------------------------------------

struct StartCase {
  const char* what;
  int hearts;
  int freeHearts;
  int curLevel;
  bool isNextGame;
  // Turns on the mode in which the level set by the override is played in place of curLevel.
  bool testLevel;
  // expected
  bool starts;
  int heartsAfter;
  // Same as curLevel but for test-level mode, where the 7 given to the override takes the place of
  // 4.
  int levelAfter;
  // Empty when the start must show no notice.
  std::string notice;
};

TEST_F(GameManagerTest, StartGameSpendsAHeartOrAFreeHeartOrRefusesAndAlwaysLogsThePlay) {
  // Levels count from 0 but the notice counts from 1, so level 32 is announced as LV33. That
  // refusal comes before any payment: the 3 hearts stay 3.
  const StartCase cases[] = {
      {"a held heart is spent even with Free_Heart", 1, 5, 4, false, false, true, 0, 4, ""},
      {"Free_Heart starts without spending", 0, 1, 4, false, false, true, 0, 4, ""},
      {"no heart, no Free_Heart", 0, 0, 4, false, false, false, 0, 4, "Dont Enough Heart"},
      {"the next level after a win is free", 0, 0, 5, true, false, true, 0, 5, ""},
      // The test catalogs have GrassField's 30 levels and Deep_Forest's first two: play stops at 32.
      {"the level at MaxLevel is coming soon", 3, 0, 32, false, false, false, 3, 32, "LV33  is coming soon"},
      {"a level past MaxLevel is not caught", 3, 0, 33, false, false, true, 2, 33, ""},
      {"test-level mode plays levelTest for nothing", 0, 0, 4, false, true, true, 0, 7, ""},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh fixture, since hearts and analytics events would otherwise carry over
    // and the check for exactly one event would fail.
    TearDown();
    SetUp();
    if (c.testLevel) {
      // The override is given before the RootManager is added, and the assert makes sure that it
      // took hold before the case relies on it.
      RootManager::ApplyOverrides(7, false, false, false, false);
      managers->AddComponent<RootManager>();
      ASSERT_TRUE(RootManager::Instance()->testLevel);
    }
    // The flow's first step picks CurLevel from the saved progress, so the case's own level has to
    // be set after it.
    Step();
    SetHearts(c.hearts, c.freeHearts);
    flow->CurLevel = c.curLevel;
    // Cleared so that an empty text afterwards proves this start wrote no notice.
    noticeText->SetText("");

    flow->StartGame(c.isNextGame);

    EXPECT_EQ(LoadRequested(TypeScene::InGame), c.starts);
    EXPECT_EQ(Amount(ItemID::Heart), c.heartsAfter);
    EXPECT_EQ(Amount(ItemID::Free_Heart), c.freeHearts) << "Free_Heart is never used up";
    EXPECT_EQ(flow->CurLevel, c.levelAfter);
    EXPECT_EQ(noticeText->text, c.notice);
    // One event per press, even for a refused start, and it names the level as it stands after the
    // call.
    ASSERT_EQ(HandleAnalytics::Events().size(), 1u);
    EXPECT_EQ(HandleAnalytics::Events().back(), "LEVEL_PLAY_" + std::to_string(c.levelAfter));
  }
}

TEST_F(GameManagerTest, PlayStopsAtTheFirstLevelNotBuilt) {
  EXPECT_EQ(data->FirstMissingLevel(), 32);
  EXPECT_EQ(data->MaxLevel, 32) << "the test catalogs: GrassField's 30 levels, then Deep_Forest's first two";
  // Swaps the small test catalogs for the shipped ones. The first missing level is asked for
  // rather than written down, so the test still holds when more levels are added.
  data->LoadCatalogs(ContentLoader::Root());
  const int frontier = data->FirstMissingLevel();
  ASSERT_GE(frontier, 5) << "the shipped levels start with 0 to 4";
  EXPECT_EQ(data->MaxLevel, frontier) << "play stops at the first level not built";
  Step();
  SetHearts(3, 0);
  flow->CurLevel = frontier;
  flow->StartGame(false);
  EXPECT_FALSE(LoadRequested(TypeScene::InGame)) << "no stand-in map under a wrong caption";
  EXPECT_EQ(noticeText->text, "LV" + std::to_string(frontier + 1) + "  is coming soon");
}

TEST_F(GameManagerTest, StartGameLevelFromTheMapHasNoComingSoonCheckAndSendsNothing) {
  Step();
  SetHearts(0, 0);
  flow->StartGameLevel();
  EXPECT_FALSE(World::Get().Scenes().IsLoading());
  EXPECT_EQ(noticeText->text, "Dont Enough Heart");

  SetHearts(2, 0);
  // The very level that StartGame refuses as coming soon; from the map it loads and costs a heart,
  // 2 to 1.
  flow->CurLevel = data->MaxLevel;
  flow->StartGameLevel();
  EXPECT_TRUE(LoadRequested(TypeScene::InGame));
  EXPECT_EQ(Amount(ItemID::Heart), 1);
  EXPECT_TRUE(HandleAnalytics::Events().empty());
}

TEST_F(GameManagerTest, TheFirstStartPicksTheLevelFromTheSavedProgress) {
  // Thirty won means levels 0 to 29 are done, so the next is global level 30, the first of the
  // deep forest. That theme has to be in the record as well, which the next line sees to.
  data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level = 30;
  data->PlayerData().AddTheme(Theme::Deep_Forest);
  // Set to another value first, so that the step has to put it back to Home.
  flow->HomeType = TypeHome::Lose;
  Step();
  EXPECT_EQ(flow->CurLevel, 30) << "all 30 grass-field levels won";
  EXPECT_EQ(flow->CurTheme, Theme::Deep_Forest) << "so the game starts in the next theme";
  EXPECT_EQ(flow->HomeType, TypeHome::Home);
}

TEST_F(GameManagerTest, ARunStartedStraightInALevelKeepsTheLevelItWasGiven) {
  data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level = 5;
  flow->CurLevel = 12;
  // The level scene is current before the flow takes its first step. That is what keeps it from
  // picking the level out of the progress, which would give 5 instead of 12.
  World::Get().Scenes().LoadSceneNow(static_cast<int>(TypeScene::InGame));
  Step();
  EXPECT_EQ(flow->CurLevel, 12);
  EXPECT_EQ(flow->CurTheme, Theme::GrassField);
}

TEST_F(GameManagerTest, NextGameRecordsTheFinishedMapAndSkipMovesOnOneLevel) {
  StartLevel(12);
  ASSERT_EQ(flow->CurMapLevel(), 12);
  managers->AddComponent<AdsManager>();
  SetHearts(0, 0);
  // Ahead of the level being played, so that recording level 12 as won must not pull the progress
  // back.
  data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level = 20;

  flow->NextGame();
  EXPECT_EQ(data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level, 20)
      << "a replayed old level changes no progress";
  EXPECT_TRUE(LoadRequested(TypeScene::InGame)) << "the next level starts without a heart";
  // NextGame records and starts but leaves CurLevel alone; SkipLevel below is the one that moves
  // it on.
  EXPECT_EQ(flow->CurLevel, 12);

  // With 12 levels won, level 12 is the first one not yet won, so skipping it counts: the progress
  // and CurLevel both go to 13.
  data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level = 12;
  flow->SkipLevel();
  EXPECT_EQ(data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level, 13) << "the skipped level counts as won";
  EXPECT_EQ(flow->CurLevel, 13);
  EXPECT_EQ(Amount(ItemID::Heart), 0);
  EXPECT_EQ(HandleAnalytics::Events().back(), "LEVEL_PLAY_13");
  ASSERT_EQ(AdsBridge::InterstitialRequests().size(), 1u) << "a skip is followed by an interstitial";
  EXPECT_TRUE(AdsBridge::InterstitialRequests()[0].isInGame);
  EXPECT_EQ(AdsBridge::InterstitialRequests()[0].namemethod, "BACK");
}

TEST_F(GameManagerTest, SkippingAThemesLastLevelGoesOnIntoTheNextTheme) {
  StartLevel(29);
  ASSERT_EQ(flow->CurMapLevel(), 29);
  // The forest must be missing from the record here, or its presence later would not show that the
  // skip opened it.
  ASSERT_EQ(data->PlayerData().GetThemeSaveByTheme(Theme::Deep_Forest), nullptr);
  data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level = 29;
  int relists = 0;
  // Only lends its address to the callback as the listener's identity.
  const int owner = 0;
  EventConnection relist = EventDispatcher::Connect(EventCallback<EventStruct::UpdateMapAndLevel>(
      &owner, [&](const EventStruct::UpdateMapAndLevel&) { ++relists; }));

  // Progress goes from 29 to 30, which completes the grass field. The flow then opens the forest
  // and moves to global level 30, which is level 0 within the new theme.
  flow->SkipLevel();
  EXPECT_EQ(data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level, 30) << "the skipped level counts as won";
  ASSERT_NE(data->PlayerData().GetThemeSaveByTheme(Theme::Deep_Forest), nullptr) << "the next theme is open";
  EXPECT_EQ(flow->CurTheme, Theme::Deep_Forest);
  EXPECT_EQ(flow->CurLevel, 30) << "the deep forest's first level, not level 1 of the grass field again";
  EXPECT_EQ(relists, 1) << "an open level map re-lists";
  EXPECT_TRUE(LoadRequested(TypeScene::InGame));

  // In the level scene the map loaded is the new theme's first.
  World::Get().Scenes().LoadSceneNow(static_cast<int>(TypeScene::InGame));
  Step();
  flow->LoadLevel(nullptr);
  StepSeconds(2.5);
  ASSERT_NE(flow->CurMap.Get(), nullptr);
  EXPECT_EQ(flow->CurMap->Theme(), Theme::Deep_Forest);
  EXPECT_EQ(flow->CurMap->LevelMap(), 0);
}

// ---- loading a map -------------------------------------------------------------------------

TEST_F(GameManagerTest, LoadLevelTakesTheMapOfTheCurrentThemeAndSetsTheLevelUp) {
  StartLevel(31, Theme::Deep_Forest);
  Map* map = flow->CurMap.Get();
  EXPECT_EQ(map->Theme(), Theme::Deep_Forest);
  EXPECT_EQ(map->LevelMap(), 1) << "global level 31 is level 1 of the deep forest";
  EXPECT_EQ(map->transform()->parent(), levelScene->transform());
  EXPECT_EQ(flow->CurHeart, 3);
  EXPECT_FLOAT_EQ(flow->CheckPoint.x, -3.f) << "the first revival point is where the ball starts";
  ASSERT_EQ(cam->targets.size(), 1u);
  EXPECT_EQ(cam->targets[0].target.Get(), ball->transform());
  EXPECT_FLOAT_EQ(cam->rightBoundary, 30.f);
  EXPECT_TRUE(map->Gate()->activeSelf()) << "no boss: the gate is there from the start";
  EXPECT_GT(ball->Body()->velocity().y, 0.f) << "every level begins with a hop";
}

TEST_F(GameManagerTest, AMissingLevelFallsBackToTheThemesFirstAndAReloadReplacesTheMap) {
  StartLevel(0);
  // A Ref reads null once its object is gone, so it can show that the old map was destroyed. A
  // plain pointer could not be asked that.
  Ref<Map> first = flow->CurMap;
  // These values are changed so that the reload has something to undo: lives go from 1 back to 3,
  // coins from 40 to 0 and the helper ball to None.
  flow->CurHeart = 1;
  flow->CoinInGame = 40;
  flow->BallHelp = ItemID::Ball_3;
  cam->transform()->SetPosition({7.f, 3.f, -10.f});

  flow->CurTheme = Theme::Deep_Forest;
  // The number passed here counts within the theme, unlike CurLevel.
  flow->LoadLevel(25, nullptr);
  // A step lets the old map's destruction be carried out before the maps are counted.
  Step();
  EXPECT_EQ(flow->CurMap->Theme(), Theme::Deep_Forest);
  EXPECT_EQ(flow->CurMap->LevelMap(), 0) << "no level 25 in the forest: its first level";
  EXPECT_EQ(flow->CurHeart, 3);
  EXPECT_EQ(flow->CoinInGame, 0);
  EXPECT_EQ(flow->BallHelp, ItemID::None);
  EXPECT_EQ(first.Get(), nullptr) << "the earlier map is gone";
  EXPECT_EQ(FindObjectsOfType<Map>().size(), 1u);
}

TEST_F(GameManagerTest, TheMaskOpensOnTheNewMapAfterTwoTenthsOfASecond) {
  MaskPage* mask = CloseMaskOverTheLevelScene();
  ASSERT_TRUE(mask->IsClosed());

  bool called = false;
  flow->LoadLevel([&] { called = true; });
  EXPECT_TRUE(called) << "a closed mask lets the load run at once";
  EXPECT_NE(flow->CurMap.Get(), nullptr);
  // With game time stopped only real time can open the mask. It is still closed at 0.15 s and has
  // to begin opening by 0.35 s.
  Time::SetTimeScale(0.f);
  StepSeconds(0.15);
  EXPECT_TRUE(mask->IsClosed());
  EXPECT_GT(SecondsUntil([&] { return !mask->IsClosed(); }, 0.2), 0.0) << "the opening runs on real time";
}

// A level built behind the cover (from the level map, a retry, or straight in) stands still until
// the player can see it, so a held key and the hop in start on the same step however it was
// started; replays and a player's timing agree.
TEST_F(GameManagerTest, ALevelBuiltBehindTheCoverWaitsForItToOpenAndAHeldKeyRollsFromTheFirstStep) {
  MaskPage* mask = CloseMaskOverTheLevelScene();
  ASSERT_TRUE(mask->IsClosed());

  UISystem& ui = World::Get().System<UISystem>();
  ui.BindHeldKey(SDLK_RIGHT, "btn_Right");
  flow->LoadLevel(nullptr);
  // The level is loaded by hand here, so the fixture's ball has to be taken from the flow before
  // BallAt() is used.
  ball = flow->Ball();
  ASSERT_NE(ball, nullptr);
  // Pressed while the cover is up: the key is accepted, yet btn_Right does not take hold until the
  // mask opens.
  EXPECT_TRUE(ui.KeyDown(SDLK_RIGHT));
  const Vector2 builtAt = BallAt();
  const Vector2 hop = ball->Body()->velocity();
  // Place, speed and step count are noted before time moves, so the checks below can show that
  // none of them changed behind the cover.
  const uint64_t steps = World::Get().Time().fixedStepCount;
  EXPECT_GT(hop.y, 0.f);

  StepSeconds(0.15);
  ASSERT_TRUE(mask->IsClosed());
  EXPECT_TRUE(mask->HoldsGame());
  EXPECT_EQ(World::Get().Time().fixedStepCount, steps) << "no game steps behind the cover";
  EXPECT_EQ(BallAt(), builtAt);
  EXPECT_EQ(ball->Body()->velocity(), hop) << "the hop waits for the player to see it";
  EXPECT_FALSE(hud->btn_Right->isHold) << "the cover's blocker keeps the key waiting";

  ASSERT_GT(SecondsUntil([&] { return !mask->IsClosed(); }, 0.2), 0.0);
  EXPECT_FALSE(mask->HoldsGame());
  EXPECT_FALSE(Time::held());
  EXPECT_TRUE(hud->btn_Right->isHold) << "the held key takes hold as the cover goes";
  EXPECT_TRUE(ball->BallMove()->IsMoving);
  // Kept short so that the ball is still on its way up when its height is compared.
  StepSeconds(0.05);
  EXPECT_GT(World::Get().Time().fixedStepCount, steps);
  EXPECT_GT(BallAt().y, builtAt.y) << "the hop goes on from where it waited";
  ui.KeyUp(SDLK_RIGHT);
}

TEST_F(GameManagerTest, AMaskThatGoesAwayWhileItHoldsTheLevelLetsGameTimeRunAgain) {
  MaskPage* mask = CloseMaskOverTheLevelScene();
  ASSERT_TRUE(mask->IsClosed());
  flow->LoadLevel(nullptr);
  ASSERT_TRUE(Time::held());
  // Switching the mask off has to release the hold, because an inactive mask will not open and
  // game time would stand still for good.
  mask->gameObject()->SetActive(false);
  EXPECT_FALSE(Time::held()) << "nothing could ever open it";
  // A mask that is open holds nothing.
  mask->gameObject()->SetActive(true);
  mask->StartOpen(nullptr, false);
  ASSERT_FALSE(mask->IsClosed());
  // Asking an open mask to hold must do nothing, since no opening would follow to let time run
  // again.
  mask->HoldGameUntilOpen();
  EXPECT_FALSE(Time::held());
}

// ---- lives -----------------------------------------------------------------------------------

TEST_F(GameManagerTest, TwoHitsAreSurvivedAndTheThirdLosesTheLevelAfterTwoSeconds) {
  StartLevel(3);
  managers->AddComponent<AdsManager>();
  // Created before the hits, so it can show that the first two send no loss and the third sends
  // exactly one.
  EventCounter<EventStruct::PlayerLoser> losers;
  ball->GetAttack(1, false);
  EXPECT_EQ(flow->CurHeart, 2);
  EXPECT_EQ(ball->status, Ball::BallStatus::Protect);
  // The protection given by the hit is lifted by hand, so the next hit counts without waiting for
  // it to run out.
  ball->status = Ball::BallStatus::Active;
  ball->GetAttack(1, false);
  EXPECT_EQ(flow->CurHeart, 1);
  EXPECT_EQ(ball->status, Ball::BallStatus::Protect) << "still protected after the second hit";
  EXPECT_EQ(losers.count, 0);
  ball->status = Ball::BallStatus::Active;

  ball->GetAttack(1, false);
  EXPECT_EQ(flow->CurHeart, 0);
  EXPECT_EQ(losers.count, 1);
  EXPECT_EQ(ball->status, Ball::BallStatus::Die);
  EXPECT_EQ(flow->HomeType, TypeHome::Lose);
  // The report is complete at the losing hit itself, before the wait for the way home begins.
  EXPECT_TRUE(RunReport::IsFinished());
  EXPECT_EQ(RunReport::Fields()["result"], "lose");
  EXPECT_EQ(RunReport::Fields()["level"], 3);
  EXPECT_EQ(RunReport::Fields()["lives"], 0);

  // The delay is real time: it runs out under the pause page too.
  Time::SetTimeScale(0.f);
  StepSeconds(1.9);
  EXPECT_FALSE(World::Get().Scenes().IsLoading());
  EXPECT_TRUE(AdsBridge::InterstitialRequests().empty());
  // No load at 1.9 s and one by 2.2 s at the latest, with the time scale at 0 all along. The
  // interstitial comes with the move home: none had been asked for at 1.9 s.
  const double more = SecondsUntil([&] { return World::Get().Scenes().IsLoading(); }, 0.3);
  EXPECT_GT(more, 0.0);
  EXPECT_EQ(scenes->CurScene(), TypeScene::Home);
  EXPECT_EQ(AdsBridge::InterstitialRequests().size(), 1u);
}

struct RetryDuringLoseCase {
  const char* name;
  double retryAfter;  // seconds after the losing hit
  int hearts;         // inventory hearts when retry is pressed
  // The scene 2.5 s after the losing hit, when the 2 s wait is over in every case.
  TypeScene expected;
  int heartsAfter;
};

class RetryDuringLoseTest : public GameManagerTest, public testing::WithParamInterface<RetryDuringLoseCase> {};

TEST_P(RetryDuringLoseTest, ARetryInTheLostLevelsWaitEitherRetriesOrLosesNeverBoth) {
  const RetryDuringLoseCase c = GetParam();
  StartLevel(1);
  SetHearts(c.hearts, 0);
  // One life left, so a single hit loses the level.
  flow->CurHeart = 1;
  ball->GetAttack(1, false);
  ASSERT_EQ(flow->HomeType, TypeHome::Lose);
  StepSeconds(c.retryAfter);
  flow->StartGameLevel();  // the pause page's retry
  // Fills the time up to 2.5 s after the hit, whenever retry was pressed. A paid retry at 1.0 s is
  // thus watched past the moment the way home would have begun, and would be caught if it were
  // sent home after all.
  StepSeconds(2.5 - c.retryAfter);
  EXPECT_EQ(scenes->CurScene(), c.expected) << c.name;
  EXPECT_EQ(Amount(ItemID::Heart), c.heartsAfter) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetryDuringLoseTest,
    testing::Values(RetryDuringLoseCase{"paid retry in the wait", 1.0, 2, TypeScene::InGame, 1},
                    RetryDuringLoseCase{"refused retry in the wait", 1.0, 0, TypeScene::Home, 0},
                    // The way home ends with the home scene (here at once, without an iris):
                    // the level map's buttons start levels again (they stayed dead until a
                    // level was started another way).
                    RetryDuringLoseCase{"a level picked on the map once home is up", 2.2, 2, TypeScene::InGame, 1}),
    [](const testing::TestParamInfo<RetryDuringLoseCase>& p) {
      // GoogleTest takes only letters, digits and underscores in the name of a case, so the spaces
      // are replaced. A new case name must avoid other punctuation.
      std::string n = p.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(GameManagerTest, AHeartAtOneLifeGivesTwoAndProtects) {
  StartLevel(0);
  flow->CurHeart = 1;
  // The method subtracts, so a negative amount gives lives: 1 - (-1) = 2, and below 2 - (-5) = 7.
  flow->SubTrachtHeart(-1);
  EXPECT_EQ(flow->CurHeart, 2);
  EXPECT_EQ(ball->status, Ball::BallStatus::Protect);
  flow->SubTrachtHeart(-5);
  EXPECT_EQ(flow->CurHeart, 7) << "no upper limit";
}

TEST_F(GameManagerTest, OnlyGetAttackAndWinGameAreActedOn) {
  StartLevel(0);
  // Had the amount been taken without looking at the status, the 3 would have used up all three
  // lives. The GetAttack event below does count: 3 - 2 = 1.
  EventDispatcher::Dispatch(EventStruct::EventInGame(StatusInGame::None, 3));
  EXPECT_EQ(flow->CurHeart, 3);
  EXPECT_EQ(flow->HomeType, TypeHome::Home);
  EventDispatcher::Dispatch(EventStruct::EventInGame(StatusInGame::GetAttack, 2));
  EXPECT_EQ(flow->CurHeart, 1);
}

// ---- falling out and coming back -----------------------------------------------------------

TEST_F(GameManagerTest, AFallCostsALifeTwoSecondsLaterAndTheBallComesBackAboveItsCheckpoint) {
  StartLevel(0);
  // Gives the hop at the start time to play out before the ball is moved.
  StepSeconds(1.5);
  EventCounter<EventStruct::ReLife> relives;
  // The middle of the fall zone, so the fall is noticed almost at once and the 2 s can be timed
  // from there.
  PutBall({10.f, -12.f});
  ASSERT_GT(SecondsUntil([&] { return ball->status == Ball::BallStatus::Block; }, 0.5), 0.0);
  // Kept under the 2 s delay. The ball is in Block status since the fall, while the life is not
  // yet taken.
  StepSeconds(1.8);
  EXPECT_EQ(flow->CurHeart, 3) << "the fall is paid 2 s after it";
  ASSERT_GT(SecondsUntil([&] { return flow->CurHeart == 2; }, 0.5), 0.0);
  EXPECT_EQ(relives.count, 1);
  EXPECT_NEAR(BallAt().x, 0.f, 0.05f);
  EXPECT_NEAR(BallAt().y, 0.5f + 2.f, 0.1f) << "2 units above where the ball started";
  EXPECT_NE(ball->status, Ball::BallStatus::Block);
}

TEST_F(GameManagerTest, TheCameraStopsAtTheTopOfTheZoneUnderTheLevel) {
  StartLevel(0);
  CameraController* cam = levelScene->cam.Get();
  ASSERT_NE(cam, nullptr);
  ASSERT_TRUE(cam->useBottomBoundary);
  // The bound is the zone's top edge, its centre plus half its height: -12 + 3 = -9.
  EXPECT_NEAR(cam->bottomBoundary, -12.f + 3.f, 0.02f) << "the fixture's fall zone: 6 high, centred at -12";
  PutBall({10.f, -40.f});  // far below, as during a long fall
  StepSeconds(1.0);
  const Camera* view = cam->GetComponent<Camera>();
  ASSERT_NE(view, nullptr);
  // orthographicSize is half the height of the view, so the camera's y less that size is the lower
  // edge. The camera's own centre therefore stays well above -9.
  EXPECT_GE(cam->transform()->position().y - view->orthographicSize, cam->bottomBoundary - 0.01f)
      << "the view's lower edge stays at the bound";
}

TEST_F(GameManagerTest, AFallWithTheLastLifeLosesAndTheBallIsNotRevived) {
  StartLevel(0);
  StepSeconds(1.5);
  flow->CurHeart = 1;
  EventCounter<EventStruct::ReLife> relives;
  PutBall({10.f, -12.f});
  // Just past the 2 s delay, when the life is taken and a revival would have happened. A revived
  // ball would be up near y = 2.5, which the last height check rules out.
  StepSeconds(2.2);
  EXPECT_EQ(flow->CurHeart, 0);
  EXPECT_EQ(relives.count, 0);
  EXPECT_EQ(ball->status, Ball::BallStatus::Die);
  EXPECT_LT(BallAt().y, -5.f);
  EXPECT_EQ(flow->HomeType, TypeHome::Lose);
}

// ---- winning -------------------------------------------------------------------------------

TEST_F(GameManagerTest, WinningRecordsTheMapAndLeavesForTheHomeSceneInWinMode) {
  StartLevel(0);
  managers->AddComponent<AdsManager>();
  // Set to a value that can be recognised, so the run report must carry the coins of this play.
  flow->CoinInGame = 150;
  EventDispatcher::Dispatch(EventStruct::EventInGame(StatusInGame::WinGame, 1));
  // One level won, so the count goes from 0 to 1, while CurLevel stays at the level just played.
  EXPECT_EQ(data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level, 1);
  EXPECT_EQ(flow->HomeType, TypeHome::Win);
  EXPECT_EQ(flow->CurLevel, 0) << "the home page moves the level on";
  EXPECT_TRUE(LoadRequested(TypeScene::Home));
  EXPECT_EQ(AdsBridge::InterstitialRequests().size(), 1u);
  EXPECT_EQ(RunReport::Fields()["result"], "win");
  EXPECT_EQ(RunReport::Fields()["coins"], 150);
  EXPECT_EQ(RunReport::Fields()["lives"], 3);
}

// A level started straight (the command line, a replay, the tester's level box) may lie in a
// theme a fresh record has not reached: its win counts the theme as reached. A level the
// record does not unlock, reached any other way, is still refused.
TEST_F(GameManagerTest, AWinOfALevelStartedStraightCountsItsThemeAsReached) {
  struct Case {
    const char* what;
    bool straight;
    // expected
    bool forestUnlocked;
    // Levels won in the forest: global level 31 is index 1 there, and winning it makes 2.
    int forestLevel;
  };
  const Case cases[] = {
      {"started straight in forest level 2", true, true, 2},
      {"reached without being unlocked", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilt for each case, because the first one leaves the forest unlocked in the record.
    TearDown();
    SetUp();
    managers->AddComponent<AdsManager>();
    ASSERT_EQ(data->PlayerData().GetThemeSaveByTheme(Theme::Deep_Forest), nullptr) << "a fresh record";
    // Has to come before the level is started. It is the only difference between the two cases, so
    // it alone decides whether the win opens the theme.
    if (c.straight) flow->StartStraightIn(31);
    StartLevel(31, Theme::Deep_Forest);
    // Begun after the level is up, so that only what the win logs is judged.
    LogCapture log;
    EventDispatcher::Dispatch(EventStruct::EventInGame(StatusInGame::WinGame, 1));
    const ThemeSave* forest = data->PlayerData().GetThemeSaveByTheme(Theme::Deep_Forest);
    ASSERT_EQ(forest != nullptr, c.forestUnlocked);
    if (forest) {
      EXPECT_EQ(forest->Level, c.forestLevel);
    }
    EXPECT_EQ(data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level, 0) << "no grass level is won";
    bool errors = false;
    for (const auto& line : log.Lines()) errors = errors || line.level == LogLevel::Error;
    // A refused win has to leave an error in the log, and a straight start has to leave none.
    EXPECT_EQ(errors, !c.straight);
  }
}

// ---- bosses and shakes -----------------------------------------------------------------------

TEST_F(GameManagerTest, ABossLandingShakesTheCameraAndVibratesWhenAllowed) {
  StartLevel(0);
  EventDispatcher::Dispatch(EventStruct::EventShakeCamera{});
  EXPECT_TRUE(cam->IsShaking());
  EXPECT_EQ(Platform::VibrationCount(), 1);
  // With the setting off the second landing must not vibrate, so the count stays at 1.
  data->PlayerData().SettingSave.OnVibration = false;
  EventDispatcher::Dispatch(EventStruct::EventShakeCamera{});
  EXPECT_EQ(Platform::VibrationCount(), 1);
}

TEST_F(GameManagerTest, TheBallReachesTheLevelFlowOnlyWhileItIsEnabled) {
  Step();
  EXPECT_EQ(World::Get().Services().Get<ILevelFlow>(), flow);
  flow->SetEnabled(false);
  // Disabling takes the flow out of the service slot and also drops its event listener, so a
  // disabled flow neither answers the ball nor acts on events.
  EXPECT_EQ(World::Get().Services().Get<ILevelFlow>(), nullptr);
  EXPECT_EQ(EventDispatcher::ListenerCount<EventStruct::EventInGame>(), 0u);
}

}  // namespace

namespace {

TEST_F(GameManagerTest, ThePlayEventReachesTheAnalyticsFileOfTheDataFolder) {
  const auto dir = std::filesystem::temp_directory_path() / "rq_level_tests_analytics";
  // Only the first line of the file is read below, so lines left by an earlier run would be taken
  // for this one's.
  std::filesystem::remove_all(dir);
  // The folder is set for the whole process, which is why it is handed back below before the file
  // is read.
  Platform::SetDataDir(dir);
  ASSERT_TRUE(PlayerPrefs::Open(dir));
  Step();
  SetHearts(0, 0);
  flow->CurLevel = 4;
  // With no hearts this start is refused, but the play event is written all the same.
  flow->StartGame(false);
  PlayerPrefs::Close();
  Platform::SetDataDir(std::nullopt);
  std::ifstream in(dir / "analytics.jsonl");
  std::string line;
  // The file holds one JSON object per line, so a single line can be parsed by itself.
  ASSERT_TRUE(std::getline(in, line));
  const Json event = Json::parse(line);
  EXPECT_EQ(event["event"], "LEVEL_PLAY_4");
  EXPECT_TRUE(event["time"].is_string());
  std::filesystem::remove_all(dir);
}

}  // namespace

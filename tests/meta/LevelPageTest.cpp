/*
 * Opens the level map from the home page and checks its list of levels, its theme tiles and what a
 * press on either does. The list shows one theme at a time, two levels to a cell, and picks the
 * newest theme the player has. Progress, themes and CurLevel must be set before Open, because the
 * page chooses its theme and its scroll jump from them on opening. Tests name a level by its
 * global index, thirty to a theme, and find its button among the cells in view.
 */
#include "meta/LevelPage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/DisplayObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "meta/GroupLevel.h"
#include "meta/LevelReviewShow.h"
#include "meta/LevelShow.h"
#include "meta/levelReview.h"
#include "tests/meta/MetaTestSupport.h"

namespace {

using metatest::Step;
using metatest::StepSeconds;
using TypeScene = SceneGame::TypeScene;

class LevelPageTest : public metatest::HomeFixture {
 protected:
  // Loads the home scene only when no home page is known yet. A test that rebuilds the world must
  // set `home` to nullptr first, or the press would go to a page of the old world.
  LevelPage* Open() {
    if (!home) OpenHome(TypeHome::Home);
    home->btn_Level_Home->Press();
    page = UIManager::Instance()->GetPageByType<LevelPage>();
    EXPECT_NE(page, nullptr);
    return page;
  }
  ScrollView* List() const { return page->myScroller.Get(); }
  // The button of global level index `level` among the visible cells, or nullptr.
  LevelShow* Button(int level) const {
    // Searches the cells now in view, so a level scrolled out of sight also gives nullptr; scroll
    // to its cell and step a frame before asking for it.
    for (auto [index, cell] : List()->VisibleCells())
      for (const Ref<LevelShow>& show : cell->GetComponent<GroupLevel>()->lstLevelSHow) {
        LevelShow* s = show.Get();
        // Skips the unused second slot of an odd list. The global index is the place in the theme
        // plus thirty per theme: place 2 in the deep forest, theme 1, is 32.
        if (s && s->gameObject()->activeSelf() && s->CurMap() &&
            s->CurMap()->levelMap + 30 * static_cast<int>(s->CurMap()->theme) == level)
          return s;
      }
    return nullptr;
  }
  // Locked themes have a tile too, so nullptr means that the row has no tile for the theme.
  LevelReviewShow* Tile(Theme theme) const {
    for (const Ref<LevelReviewShow>& tile : page->levelReview->lstShow)
      if (tile->theme == theme) return tile.Get();
    return nullptr;
  }
  void SetPassed(Theme theme, int passed) {
    // The save of a theme exists once the theme has been added; before that the lookup on the next
    // line gives null.
    data->PlayerData().AddTheme(theme);
    data->PlayerData().GetThemeSaveByTheme(theme)->Level = passed;
  }
  // The theme catalogs are loaded once; a test may author an extra level for itself.
  void AddLevel(Theme theme, int levelMap, bool boss) {
    // The catalog is handed out as const, and the cast lets a test append to it. Do this before
    // Open, so that the page counts the new level when it builds its list.
    auto& catalog = const_cast<LevelsTheme&>(data->GetLvlDataByTheme(theme));
    catalog.AddNewMap({theme, levelMap, "unused.json", boss, nullptr});
  }

  // Set by Open; List and Tile follow it without a check, so Open has to come first.
  LevelPage* page = nullptr;
};

TEST_F(LevelPageTest, ThirtyLevelsMakeFifteenCellsAndTheArrowsStepOneCell) {
  Open();
  EXPECT_EQ(page->lstMap.size(), 30u);
  EXPECT_EQ(page->GetNumberOfCells(*List()), 15);
  // Thirty levels fill 15 cells, with 14 steps from the first to the last, so one arrow press
  // moves the normalized position by 1/14.
  EXPECT_FLOAT_EQ(page->percentOneCell, 1.f / 14.f);
  StepSeconds(0.3);
  page->btn_Right->Press();
  StepSeconds(0.3);
  EXPECT_NEAR(List()->NormalizedPosition(), 1.f / 14.f, 1e-3);
  List()->SetNormalizedPosition(1.f);
  page->btn_Right->Press();
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(List()->NormalizedPosition(), 1.f) << "the end stays the end";
  page->btn_Left->Press();
  StepSeconds(0.3);
  EXPECT_NEAR(List()->NormalizedPosition(), 13.f / 14.f, 1e-3);
}

TEST_F(LevelPageTest, AnOddNumberOfLevelsLeavesTheLastSlotEmpty) {
  // Zero levels passed is enough: owning the theme makes it the newest, and the map opens on it.
  SetPassed(Theme::Deep_Forest, 0);
  AddLevel(Theme::Deep_Forest, 2, true);
  Open();
  EXPECT_EQ(page->theme, Theme::Deep_Forest) << "the newest theme is listed";
  ASSERT_EQ(page->lstMap.size(), 3u);
  // Three levels need two cells, rounded up. One step lies between them, so percentOneCell is 1 /
  // (2 - 1) = 1.
  EXPECT_EQ(page->GetNumberOfCells(*List()), 2);
  EXPECT_FLOAT_EQ(page->percentOneCell, 1.f);
  GameObject* last = List()->CellAt(1);
  ASSERT_NE(last, nullptr);
  auto& slots = last->GetComponent<GroupLevel>()->lstLevelSHow;
  EXPECT_TRUE(slots[0]->gameObject()->activeSelf());
  EXPECT_FALSE(slots[1]->gameObject()->activeSelf());
  // The third level is a boss level: its mark replaces the number.
  LevelShow* boss = Button(32);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->mid_Status->CheckActiveByIndex(2));
  EXPECT_FALSE(boss->mid_Status->CheckActiveByIndex(0));
  LevelShow* plain = Button(30);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->mid_Status->CheckActiveByIndex(0));
  EXPECT_EQ(plain->txtLevel->text, "31");
  EXPECT_EQ(plain->txtLevel->color.r, LevelShow::kNumberColor.r);
}

TEST_F(LevelPageTest, TheListJumpsToTheCellOfTheLevelToPlay) {
  struct Case {
    int inTheme;
    int cell;
  } cases[] = {{0, 0}, {3, 2}, {4, 2}, {11, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inTheme);
    World::Reset();
    SetUp();
    // Makes Open load the scene again in the rebuilt world instead of using the page from the last
    // pass.
    home = nullptr;
    flow->CurLevel = c.inTheme;
    Open();
    EXPECT_EQ(page->CellOfCurrentLevel(), c.cell);
    EXPECT_FLOAT_EQ(List()->ScrollPosition(), 0.f) << "the jump waits a moment";
    StepSeconds(LevelPage::kJumpDelay + 0.05);
    // The cell's leading edge at the viewport's: whole cells and the spacing between them.
    const float cellStep = page->sizeWithCell + List()->spacing;
    // Near the end the list cannot put the cell at the leading edge, so the target is cut off at
    // the largest scroll position.
    EXPECT_FLOAT_EQ(List()->ScrollPosition(), std::min(c.cell * cellStep, List()->ScrollRange()));
    TearDown();
  }
}

TEST_F(LevelPageTest, ALevelOfAnotherThemeMakesNoJump) {
  SetPassed(Theme::Deep_Forest, 0);
  flow->CurTheme = Theme::GrassField;
  flow->CurLevel = 12;  // still in the grass field, but the map opens on the newest theme
  Open();
  EXPECT_EQ(page->theme, Theme::Deep_Forest);
  // Time enough for a delayed jump to show itself. Index 12 is not among the listed levels, which
  // start at 30, so the list has to stay at its start.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(List()->ScrollPosition(), 0.f);
}

TEST_F(LevelPageTest, ButtonsShowPassedNextAndLockedLevels) {
  data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level = 3;
  flow->CurLevel = 3;
  Open();
  // Three passed levels are indices 0 to 2, which makes 3 the next one and 4 to 7 locked. The next
  // level carries the selection mark and neither tick nor lock.
  for (int level = 0; level < 8; ++level) {
    SCOPED_TRACE(level);
    LevelShow* show = Button(level);
    ASSERT_NE(show, nullptr);
    const LevelShow::State expected =
        level < 3 ? LevelShow::State::Pass : level == 3 ? LevelShow::State::Doing : LevelShow::State::Lock;
    EXPECT_EQ(show->CurState(), expected);
    EXPECT_EQ(show->objSelect->activeSelf(), level == 3);
    EXPECT_EQ(show->top_Tick->CheckActiveByIndex(1), level < 3) << "tick";
    EXPECT_EQ(show->top_Tick->CheckActiveByIndex(0), level > 3) << "lock";
    EXPECT_EQ(show->bot_BG->CheckActiveByIndex(0), level > 3);
  }
}

TEST_F(LevelPageTest, AFullyPassedThemeShowsEveryLevelPassedAndNoneNext) {
  // The count 30 is one past the last index, 29, so no button can match it as the next level.
  data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level = 30;
  Open();
  // Lets the delayed opening jump happen first, since it could otherwise move the list away from
  // the cell the loop asks for.
  StepSeconds(LevelPage::kJumpDelay + 0.05);
  for (int cell = 0; cell < 15; ++cell) {
    List()->JumpToIndex(cell);
    // Gives the list a frame to put the cells in view before Button searches them. Cell 14, the
    // last, holds levels 28 and 29.
    Step();
    for (int level : {2 * cell, 2 * cell + 1}) {
      LevelShow* show = Button(level);
      ASSERT_NE(show, nullptr) << level;
      EXPECT_EQ(show->CurState(), LevelShow::State::Pass) << level;
      EXPECT_FALSE(show->objSelect->activeSelf()) << level;
    }
  }
}

TEST_F(LevelPageTest, AnOpenLevelStartsForAHeartALockedOneDoesNothing) {
  data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level = 2;
  flow->CurLevel = 2;
  Open();
  const int hearts = Amount(ItemID::Heart);
  // The locked level is tried first: once an open level has started, its load request and spent
  // heart would hide a wrong start here.
  Button(5)->btn_Select->Press();
  EXPECT_EQ(flow->CurLevel, 2);
  EXPECT_EQ(Amount(ItemID::Heart), hearts);
  EXPECT_FALSE(LoadRequested(TypeScene::InGame));
  Button(1)->btn_Select->Press();
  EXPECT_EQ(flow->CurLevel, 1);
  EXPECT_EQ(Amount(ItemID::Heart), hearts - 1);
  EXPECT_TRUE(LoadRequested(TypeScene::InGame));
}

TEST_F(LevelPageTest, ALockedThemeAnswersWithANoticeAndChangesNothing) {
  Open();
  LevelReviewShow* locked = Tile(Theme::Undead_Graveyard);
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->objLock->activeSelf());
  // The theme has neither progress nor levels in the test catalog, and the tile must cope with
  // both being empty.
  EXPECT_EQ(locked->txtLevel->text, "0/0");
  locked->btn_Select->Press();
  EXPECT_EQ(noticeText->text, "Theme not opened yet");
  EXPECT_FALSE(locked->bg_Select->activeSelf());
  EXPECT_EQ(flow->CurTheme, Theme::GrassField);
  EXPECT_EQ(page->theme, Theme::GrassField);
  EXPECT_TRUE(Tile(Theme::GrassField)->bg_Select->activeSelf());
}

TEST_F(LevelPageTest, TheNewestThemeIsSelectedOnOpeningAndTilesSwitchTheList) {
  SetPassed(Theme::Deep_Forest, 1);
  Open();
  EXPECT_EQ(flow->CurTheme, Theme::Deep_Forest);
  EXPECT_TRUE(Tile(Theme::Deep_Forest)->bg_Select->activeSelf());
  EXPECT_FALSE(Tile(Theme::GrassField)->bg_Select->activeSelf());
  // Passed levels over levels in the theme: one of the two deep-forest levels.
  EXPECT_EQ(Tile(Theme::Deep_Forest)->txtLevel->text, "1/2");
  EXPECT_EQ(page->lstMap.size(), 2u);

  Tile(Theme::GrassField)->btn_Select->Press();
  EXPECT_EQ(flow->CurTheme, Theme::GrassField);
  EXPECT_EQ(page->lstMap.size(), 30u);
  EXPECT_TRUE(Tile(Theme::GrassField)->bg_Select->activeSelf());
  EXPECT_FALSE(Tile(Theme::Deep_Forest)->bg_Select->activeSelf());
}

TEST_F(LevelPageTest, AThemeUnlockedWhileTheMapIsOpenIsListedAtOnce) {
  Open();
  EXPECT_TRUE(Tile(Theme::Deep_Forest)->objLock->activeSelf());
  data->PlayerData().AddTheme(Theme::Deep_Forest);
  // Adding the theme changes the saved data alone; this event tells the open page to refresh. The
  // tile is checked without a frame in between, so the refresh has to happen inside Dispatch.
  EventDispatcher::Dispatch(EventStruct::UpdateMapAndLevel{});
  EXPECT_FALSE(Tile(Theme::Deep_Forest)->objLock->activeSelf());
}

TEST_F(LevelPageTest, ClosingBringsTheHomePageBack) {
  Open();
  EXPECT_FALSE(home->gameObject()->activeSelf());
  page->btn_Close->Press();
  EXPECT_TRUE(home->gameObject()->activeSelf());
  // The home page is back at once, while the map is given half a second to finish closing before
  // it must be inactive.
  StepSeconds(0.5);
  EXPECT_FALSE(page->gameObject()->activeSelf());
}

}  // namespace

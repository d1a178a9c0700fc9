/*
 * Tests the manager that joins the catalogs, the player record and the state of the current run.
 * The record is read from the preferences on first use, changed in memory, and written back on
 * focus loss or quit, so many tests compare the stored text with an encoded record. Catalog
 * lookups run against a small fixture folder whose counts and prices the expected numbers rely on.
 * World, preferences and platform language are process-wide, so the fixture resets them around
 * each test.
 */
#include "data/DataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerDataCodec.h"
#include "data/PlayerDataStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/data/DataTestSupport.h"

namespace {

using datatest::Fixtures;

class DataManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    // Clearing the preferences before the manager exists means its first record access finds
    // nothing stored, unless the test saves a record itself.
    PlayerPrefs::DeleteAll();
    Platform::SetSystemLanguageForTests("English");
    manager = GameObject::Create("Data")->AddComponent<DataManager>();
    const std::vector<std::string> problems = manager->LoadCatalogs(Fixtures() / "content");
    // The message operand is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(problems.empty()) << problems.front();
  }
  void TearDown() override {
    World::Reset();
    PlayerPrefs::DeleteAll();
    Platform::ResetForTests();
  }

  DataManager* manager = nullptr;
};

TEST_F(DataManagerTest, TheShippedContentLoadsWithoutProblems) {
  LogCapture log;
  const std::vector<std::string> problems = manager->LoadCatalogs(datatest::ShippedContent());
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(manager->LstBall().size(), 24u);
}

TEST_F(DataManagerTest, TheRecordIsLoadedOnceOnFirstAccess) {
  PlayerData stored;
  stored.IndexBall = 104;
  stored.GetItemStackByID(ItemID::Ball_4).Amount = 1;
  PlayerDataStore::Save(stored);
  EXPECT_FALSE(manager->IsRecordLoaded());
  PlayerData& record = manager->PlayerData();
  EXPECT_EQ(record, stored);
  // With the stored copy gone, the same address and ball index show that the second access uses
  // memory and does not load again.
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(&manager->PlayerData(), &record);
  EXPECT_EQ(manager->PlayerData().IndexBall, 104);
}

TEST_F(DataManagerTest, AFreshRecordIsWrittenOnlyWhenFocusIsLost) {
  PlayerData& record = manager->PlayerData();
  record.GetItemStackByID(ItemID::Free_Heart);
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerData"));
  manager->OnApplicationFocus(true);
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerData"));
  EXPECT_TRUE(manager->IsFocus());

  manager->OnApplicationFocus(false);
  EXPECT_FALSE(manager->IsFocus());
  PlayerData expected;
  // Repeats the lookup made on the live record, so that any stack it adds is in both and the
  // encoded texts can match.
  expected.GetItemStackByID(ItemID::Free_Heart);
  EXPECT_EQ(PlayerPrefs::GetString("PlayerData"), PlayerDataCodec::Encode(expected));
}

TEST_F(DataManagerTest, QuitWritesTheRecordAndChangesInFocusWaitInMemory) {
  manager->PlayerData().AddItem({ItemID::Coin, 1});
  manager->OnApplicationFocus(false);
  manager->OnApplicationFocus(true);
  manager->PlayerData().AddItem({ItemID::Coin, 1});
  // The fresh record holds 600 coins. The first added coin was written on focus loss, giving 601;
  // the second came after that write, so it stays in memory until quit stores 602.
  EXPECT_EQ(PlayerDataCodec::Decode(PlayerPrefs::GetString("PlayerData")).record->LstItem[1].Amount, 601);
  manager->OnApplicationQuit();
  EXPECT_EQ(PlayerDataCodec::Decode(PlayerPrefs::GetString("PlayerData")).record->LstItem[1].Amount, 602);
}

TEST_F(DataManagerTest, LosingFocusBeforeTheRecordWasUsedWritesTheFreshRecord) {
  manager->OnApplicationFocus(false);
  // Saving does not need an earlier access: an unused record is created at this point and written
  // in full.
  EXPECT_EQ(PlayerPrefs::GetString("PlayerData"), PlayerDataCodec::Encode(PlayerData()));
}

TEST_F(DataManagerTest, SavingAnUnusedRecordKeepsWhatWasStored) {
  PlayerData stored;
  stored.HasRate = true;
  PlayerDataStore::Save(stored);
  // Quitting without ever touching the record must not replace the stored one with defaults.
  manager->OnApplicationQuit();
  EXPECT_EQ(PlayerPrefs::GetString("PlayerData"), PlayerDataCodec::Encode(stored));
}

TEST_F(DataManagerTest, TestModeSeedsTheFreshRecord) {
  RecordOptions options;
  options.testMode = true;
  options.listTestTheme = {Theme::GrassField, Theme::Deep_Forest};
  options.lastTestThemeLevel = 4;
  // The options have to be set before the first record access, because the record is built then
  // and kept.
  manager->SetRecordOptions(options);
  // The last theme in the list gets lastTestThemeLevel, here 4, and becomes the current theme; the
  // one before it gets 29.
  EXPECT_EQ(manager->PlayerData().LstTheme, (std::vector<ThemeSave>{{Theme::GrassField, 29}, {Theme::Deep_Forest, 4}}));
  EXPECT_EQ(manager->GetThemeCurreent(), Theme::Deep_Forest);
}

TEST_F(DataManagerTest, TheTrialBallLastsForTheRunOnly) {
  manager->PlayerData().SetIndexBallUse(ItemID::Ball_2);
  // The trial ball goes into the run's data, not the record, so the ball index stored on quit is
  // still 100.
  EXPECT_EQ(manager->TurnData().IdBallIDTry, ItemID::Ball_2);
  manager->OnApplicationQuit();
  EXPECT_EQ(PlayerDataCodec::Decode(PlayerPrefs::GetString("PlayerData")).record->IndexBall, 100);
}

TEST_F(DataManagerTest, EachThemeHasItsCatalogAndUnknownThemesFallBackToTheFirst) {
  EXPECT_EQ(&manager->GetLvlDataByTheme(Theme::GrassField), &manager->Lvl_GrassField());
  const Theme themes[] = {Theme::Deep_Forest, Theme::Undead_Graveyard, Theme::Dark_Dungeon, Theme::Ruin_City,
                          Theme::Factory};
  for (Theme theme : themes) {
    EXPECT_EQ(manager->GetLvlDataByTheme(theme).Theme(), theme);
    EXPECT_EQ(manager->GetLvlDataByTheme(theme).Name(), ThemeName(theme));
  }
  // Compares addresses, so values that name no theme must return the first theme's own catalog,
  // not an equal copy.
  EXPECT_EQ(&manager->GetLvlDataByTheme(static_cast<Theme>(6)), &manager->Lvl_GrassField());
  EXPECT_EQ(&manager->GetLvlDataByTheme(static_cast<Theme>(-1)), &manager->Lvl_GrassField());
  EXPECT_EQ(manager->GetLvlDataByTheme(Theme::Deep_Forest).AmountLevel(), 1);
}

TEST_F(DataManagerTest, GetMapSaysWhichCatalogAndLevelItLooksUp) {
  LogCapture log;
  const LevelsTheme::MapFile* map = manager->GetMap(7, Theme::GrassField, true);
  EXPECT_TRUE(log.Contains("MAPLEVELDATA: GrassField    7"));
  ASSERT_NE(map, nullptr);
  // Level 7 is not in this theme. With the last argument true the lookup falls back to the theme's
  // first map; with false it returns null. Factory yields null even with true, so callers must
  // check the result.
  EXPECT_EQ(map, &manager->Lvl_GrassField().LstLevels()[0]);
  EXPECT_EQ(manager->GetMap(7, Theme::GrassField, false), nullptr);
  EXPECT_EQ(manager->GetMap(4, Theme::GrassField, false)->levelMap, 4);
  EXPECT_EQ(manager->GetMap(0, Theme::Factory, true), nullptr);
}

TEST_F(DataManagerTest, WinningAPlayedMapMovesItsThemesFrontier) {
  Map* map = GameObject::Create("Level")->AddComponent<Map>();
  map->SetTheme(Theme::GrassField);
  map->SetLevelMap(0);
  // Winning map 0 moves the frontier to 1, and map 5 moves it to 6. Winning map 2 again would give
  // 3, but the frontier never moves back, so it stays at 6.
  manager->Win(*map);
  EXPECT_EQ(manager->PlayerData().LstTheme[0].Level, 1);
  map->SetLevelMap(5);
  manager->Win(*map);
  EXPECT_EQ(manager->PlayerData().LstTheme[0].Level, 6) << "the last of six maps: all won";
  map->SetLevelMap(2);
  manager->Win(*map);
  EXPECT_EQ(manager->PlayerData().LstTheme[0].Level, 6);
}

TEST_F(DataManagerTest, ItemStacksAndPricesReachTheManagersCatalogAndRecord) {
  EXPECT_EQ(ItemStack(ItemID::Ball_1, 1).ItemData(), &manager->LstBall()[1]);
  EXPECT_EQ(ItemStack(ItemID::Ball_9, 1).ItemData(), nullptr);
  bool done = false;
  // Buying finds the manager without being handed it. The price of 300 is taken from the starting
  // 600 coins, leaving 300.
  manager->GetItemDataByID(ItemID::Ball_1)->Price().Buy([&] { done = true; }, nullptr);
  EXPECT_TRUE(done);
  EXPECT_EQ(manager->PlayerData().GetItemStackByID(ItemID::Coin).Amount, 300);
}

TEST(DataManagerSetUpTest, TheEffectPoolIsSetUpUnderTheManager) {
  World::Reset();
  LogCapture log;
  // Holding the lifecycle lets effectPool be assigned before the components wake; without it the
  // manager would wake with no pool to set up.
  World::Get().HoldLifecycle();
  GameObject* managers = GameObject::Create("Managers");
  EffectPool* pool = managers->AddComponent<EffectPool>();
  DataManager* data = managers->AddComponent<DataManager>();
  data->effectPool = pool;
  World::Get().ReleaseLifecycle();
  EXPECT_EQ(DataManager::Instance(), data);
  EXPECT_TRUE(pool->IsInitialized());
  // This test has no fixture to clean up, so it clears the world itself; otherwise the manager
  // would still be there for the next test.
  World::Reset();
}

TEST(DataManagerAbsentTest, PricesFailAndStacksHaveNoEntryWithoutAManager) {
  World::Reset();
  LogCapture log;
  bool failed = false;
  // No success callback is needed because only the failure path runs: with no manager there is no
  // record to pay from.
  Price(Price::PriceType::Item, {ItemID::Coin, 1}).Buy(nullptr, [&] { failed = true; });
  EXPECT_TRUE(failed);
  EXPECT_EQ(ItemStack(ItemID::Coin, 1).ItemData(), nullptr);
  EXPECT_TRUE(log.Contains("DataManager could not be found"));
}

TEST(MapTest, ContentFieldsAreTheLevelsAuthoredValues) {
  const ComponentType& type = Map::StaticType();
  EXPECT_EQ(type.name, "Map");
  // These names are the keys content uses for the fields, so renaming one would break existing
  // level files.
  for (const char* field : {"theme", "levelMap", "ball", "gate", "boss", "rightBoundary"})
    EXPECT_NE(type.FindField(field), nullptr) << field;
}

}  // namespace

/*
 * Checks how the root manager gets its switches from the shipped configuration, from a file and
 * from the command line, and what it does with them when it starts. Tests write small JSON files
 * to a temporary folder, load them into a root and compare its fields and the captured log.
 * Command-line overrides are kept apart from any root, so they reach one made later as well as one
 * that already exists. Erasing preferences and switching the log off are checked after a frame has
 * been stepped.
 */
#include "core/RootManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::Step;

class RootManagerTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    folder = coretest::NewTempFolder("rq_core_tests_root");
  }
  void TearDown() override {
    coretest::RemoveFolder(folder);
    CoreFixture::TearDown();
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto file = folder / name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(file) << text;
    return file;
  }
  // A root made the way the managers' content makes it (it reads the shipped switches).
  RootManager* MakeRoot(GameObject* host = nullptr) {
    // A test passes its own host when the object must stay inactive while more components are
    // added; otherwise the root wakes as soon as it is added.
    if (!host) host = GameObject::Create("Managers");
    return host->AddComponent<RootManager>();
  }

  std::filesystem::path folder;
};

TEST_F(RootManagerTest, TheShippedConfigurationIsReadWithoutComplaint) {
  // The capture starts before the root is made, because the shipped file is read during creation.
  LogCapture log;
  RootManager* root = MakeRoot();
  EXPECT_EQ(RootManager::Instance(), root);
  EXPECT_FALSE(root->testLevel);
  EXPECT_FALSE(root->deleteData);
  EXPECT_FALSE(root->enableLog);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(RootManagerTest, AConfigurationFileSetsEverySwitch) {
  RootManager* root = MakeRoot();
  const auto file = Write("all.json", R"({ "testLevel": true, "levelTest": 37, "isTestADS": true, "enableLog": true,
      "deleteData": true, "testMode": true, "listTestTheme": ["GrassField", "Deep_Forest"], "lastTestThemeLevel": 12 })");
  EXPECT_TRUE(root->LoadConfig(file));
  EXPECT_TRUE(root->testLevel);
  EXPECT_EQ(root->levelTest, 37);
  EXPECT_TRUE(root->isTestADS);
  EXPECT_TRUE(root->enableLog);
  EXPECT_TRUE(root->deleteData);
  EXPECT_TRUE(root->testMode);
  EXPECT_EQ(root->listTestTheme, (std::vector<Theme>{Theme::GrassField, Theme::Deep_Forest}));
  EXPECT_EQ(root->lastTestThemeLevel, 12);
  // The record options carry these switches on to the data manager, so a value loaded from the
  // file must arrive here unchanged.
  const RecordOptions options = root->GetRecordOptions();
  EXPECT_TRUE(options.deleteData);
  EXPECT_TRUE(options.testMode);
  EXPECT_EQ(options.listTestTheme.size(), 2u);
  EXPECT_EQ(options.lastTestThemeLevel, 12);
}

TEST_F(RootManagerTest, BadSwitchesAreReportedWithFileAndKeyAndKeepTheirValues) {
  RootManager* root = MakeRoot();
  root->listTestTheme = {Theme::GrassField};
  LogCapture log;
  const auto file = Write("bad.json", R"({ "testLevel": "yes", "levelTest": 3, "listTestTheme": ["GrassField", "Moon"],
      "sparkles": true })");
  // A false result does not mean that nothing was applied: levelTest is taken over although three
  // other entries are refused.
  EXPECT_FALSE(root->LoadConfig(file));
  EXPECT_FALSE(root->testLevel);
  EXPECT_EQ(root->levelTest, 3) << "the good switches of the file still count";
  EXPECT_EQ(root->listTestTheme, (std::vector<Theme>{Theme::GrassField})) << "a list with a bad entry is not half read";
  EXPECT_TRUE(log.Contains("bad.json: /testLevel", LogLevel::Error));
  // The path ends in the entry's index counted from 0, so 1 points to "Moon".
  EXPECT_TRUE(log.Contains("bad.json: /listTestTheme/1", LogLevel::Error));
  EXPECT_TRUE(log.Contains("sparkles", LogLevel::Error));
}

TEST_F(RootManagerTest, ABrokenOrMissingFileChangesNothing) {
  RootManager* root = MakeRoot();
  root->levelTest = 5;
  LogCapture log;
  // The text breaks off after a comma. The 9 stands before the fault, yet it must not reach the
  // root, so the file has to parse completely before any switch is set.
  EXPECT_FALSE(root->LoadConfig(Write("broken.json", R"({ "levelTest": 9, )")));
  EXPECT_EQ(root->levelTest, 5);
  EXPECT_TRUE(log.Contains("broken.json", LogLevel::Error));
  EXPECT_FALSE(root->LoadConfig(folder / "absent.json"));
  // A missing file is only a warning, while a file that can't be parsed is an error.
  EXPECT_TRUE(log.Contains("absent.json", LogLevel::Warning));
  // This is valid JSON, but a list at the top level holds no switches and is refused.
  EXPECT_FALSE(root->LoadConfig(Write("list.json", "[1, 2]")));
  EXPECT_EQ(root->levelTest, 5);
}

TEST_F(RootManagerTest, ValuesOutsideTheirRangeAreMended) {
  RootManager* root = MakeRoot();
  LogCapture log;
  // Values out of range are logged as errors but still count as a successful load: -4 becomes 0
  // and turns testLevel off, and 40 becomes 29.
  EXPECT_TRUE(root->LoadConfig(Write("range.json", R"({ "testLevel": true, "levelTest": -4, "lastTestThemeLevel": 40 })")));
  EXPECT_FALSE(root->testLevel) << "no level below 0 can be played";
  EXPECT_EQ(root->levelTest, 0);
  EXPECT_EQ(root->lastTestThemeLevel, 29);
  EXPECT_TRUE(log.Contains("levelTest -4", LogLevel::Error));
  EXPECT_TRUE(log.Contains("lastTestThemeLevel 40", LogLevel::Error));
}

TEST_F(RootManagerTest, CommandLineSwitchesApplyBeforeAndAfterTheRootExists) {
  // The arguments are, in order, the level to test, delete data, test adverts, no log and test
  // mode. Giving a level also turns testLevel on.
  RootManager::ApplyOverrides(12, false, true, false, false);
  RootManager* root = MakeRoot();
  EXPECT_TRUE(root->testLevel);
  EXPECT_EQ(root->levelTest, 12);
  EXPECT_TRUE(root->isTestADS);
  EXPECT_FALSE(root->testMode);

  // Here false and nullopt mean "not given", not "off". An override can switch something on but
  // can't switch it off again.
  RootManager::ApplyOverrides(std::nullopt, false, false, false, true);
  EXPECT_TRUE(root->testMode);
  EXPECT_EQ(root->levelTest, 12) << "a switch not given keeps its value";
  EXPECT_TRUE(root->isTestADS);
}

TEST_F(RootManagerTest, NoLogTurnsTheDiagnosticLogOff) {
  RootManager::ApplyOverrides(std::nullopt, false, false, true, false);
  RootManager* root = MakeRoot();
  // Mind the sense of this field: when it is true, the log is turned off.
  EXPECT_TRUE(root->enableLog);
  Step();
  EXPECT_FALSE(Log::IsEnabled());
  LogCapture log;
  Log::Error("anything");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RootManagerTest, DeleteDataErasesThePreferencesAtStartAndTellsTheDataManager) {
  PlayerPrefs::SetInt("SomeSetting", 3);
  GameObject* managers = GameObject::Create("Managers");
  // The host stays inactive until both components are on it, so the data manager is already there
  // when the root wakes and hands over the record options.
  managers->SetActive(false);
  RootManager::ApplyOverrides(std::nullopt, true, false, false, true);
  RootManager* root = MakeRoot(managers);
  auto* data = managers->AddComponent<DataManager>();
  managers->SetActive(true);
  EXPECT_TRUE(data->GetRecordOptions().deleteData);
  EXPECT_TRUE(data->GetRecordOptions().testMode);
  EXPECT_TRUE(PlayerPrefs::HasKey("SomeSetting")) << "erased at start, not on creation";
  // The options arrive on activation, but the erasing waits for this first frame.
  Step();
  EXPECT_FALSE(PlayerPrefs::HasKey("SomeSetting"));
  EXPECT_TRUE(root->deleteData);
}

TEST_F(RootManagerTest, TheFirstRootSurvivesScenesAndASecondIsRemoved) {
  RootManager* first = MakeRoot();
  GameObject* other = GameObject::Create("OtherManagers");
  MakeRoot(other);
  // The second root is destroyed at the end of a frame, so it may be counted only after this step.
  Step();
  EXPECT_EQ(RootManager::Instance(), first);
  EXPECT_EQ(FindObjectsOfType<RootManager>().size(), 1u);
  EXPECT_EQ(first->gameObject()->scene(), kPersistentScene);
}

}  // namespace

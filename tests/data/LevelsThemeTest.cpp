/*
 * Checks how a LevelsTheme fills its list from a folder of JSON level files and how it answers
 * lookups on that list. The fixture loads the GrassField sample folder before each of its tests,
 * and the body does not run if Load reports a problem. The LevelsThemeLoadTest cases build their
 * own theme instead, for folders that are missing, mixed or full of bad files. The expected
 * numbers come from the sample files under Fixtures(), so a change there must be matched here.
 */
#include "data/LevelsTheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/data/DataTestSupport.h"

namespace {

using datatest::Fixtures;

std::string Joined(const std::vector<std::string>& problems) {
  std::string out;
  for (const auto& p : problems) out += p + "\n";
  return out;
}

class LevelsThemeTest : public testing::Test {
 protected:
  void SetUp() override {
    problems = grass.Load(Fixtures() / "content/levels/GrassField");
    // A fatal failure in SetUp makes gtest skip the test body, so the lookups below never run on a
    // half-filled list.
    ASSERT_TRUE(problems.empty()) << Joined(problems);
  }
  LevelsTheme grass{"GrassField", Theme::GrassField};
  std::vector<std::string> problems;
};

TEST_F(LevelsThemeTest, ReadsOneLevelPerFileInFileNameOrderAndKeepsTheFile) {
  ASSERT_EQ(grass.AmountLevel(), 6);
  std::vector<int> levels;
  for (const auto& map : grass.LstLevels()) levels.push_back(map.levelMap);
  // File name order and level order differ on purpose: a.json is first but holds level 3, while
  // level 0 sits at place 1.
  EXPECT_EQ(levels, (std::vector<int>{3, 0, 5, 1, 4, 2}));
  EXPECT_EQ(grass.LstLevels()[0].file.filename(), "a.json");
  EXPECT_EQ(grass.LstLevels()[0].theme, Theme::GrassField);
}

TEST_F(LevelsThemeTest, GetMapByIndexMatchesTheLevelsOwnIndexNotItsPlace) {
  for (int lvl = 0; lvl < 6; ++lvl) {
    // Passing false rules out the fallback to the first map, so a level that is not found shows up
    // as null and not as the wrong map.
    const LevelsTheme::MapFile* map = grass.GetMapByIndex(lvl, false);
    ASSERT_NE(map, nullptr) << lvl;
    EXPECT_EQ(map->levelMap, lvl);
  }
}

TEST_F(LevelsThemeTest, AMissingLevelGivesTheFirstMapOnlyWhenADefaultIsAllowed) {
  // The addresses are compared, so the result must point into the theme's own list and not at a
  // copy.
  EXPECT_EQ(grass.GetMapByIndex(7, true), &grass.LstLevels()[0]);
  EXPECT_EQ(grass.GetMapByIndex(7, false), nullptr);
  EXPECT_EQ(grass.GetMapByIndex(-1, false), nullptr);
  LevelsTheme empty("Factory", Theme::Factory);
  // Even with a default allowed there is no first map to fall back on in an empty list, so callers
  // still have to check for null.
  EXPECT_EQ(empty.GetMapByIndex(0, true), nullptr);
}

TEST_F(LevelsThemeTest, AddNewMapAppendsAndSaysSo) {
  LogCapture log;
  grass.AddNewMap({Theme::GrassField, 9, "new.json", false, nullptr});
  EXPECT_EQ(grass.AmountLevel(), 7);
  EXPECT_EQ(grass.GetMapByIndex(9, false)->file, "new.json");
  EXPECT_TRUE(log.Contains("Add new map"));
}

TEST(LevelsThemeLoadTest, OtherFilesInTheFolderAreNotLevelsAndNumericThemesAreAccepted) {
  LevelsTheme forest("Deep_Forest", Theme::Deep_Forest);
  EXPECT_TRUE(forest.Load(Fixtures() / "content/levels/Deep_Forest").empty());
  EXPECT_EQ(forest.AmountLevel(), 1);
}

TEST(LevelsThemeLoadTest, AMissingFolderIsAThemeWithoutLevels) {
  LevelsTheme city("Ruin_City", Theme::Ruin_City);
  EXPECT_TRUE(city.Load(Fixtures() / "content/levels/Ruin_City").empty());
  EXPECT_EQ(city.AmountLevel(), 0);
}

TEST(LevelsThemeLoadTest, EveryUnusableFileIsReportedAndLeftOut) {
  LevelsTheme grass("GrassField", Theme::GrassField);
  const std::vector<std::string> problems = grass.Load(Fixtures() / "badlevels/GrassField");
  // One row per bad file; both strings must occur in the same problem, which ties each message to
  // the file that caused it.
  struct Expect {
    const char* file;
    const char* text;
  };
  const Expect expected[] = {
      {"02_no_map.json", ": /components: the level's root object needs a Map component"},
      {"03_level_text.json", ": /components/1/levelMap: expected an integer from 0 to 29, got \"two\""},
      {"04_wrong_theme.json", ": /components/0/theme: the level says Factory but lies in the folder of GrassField"},
      {"05_duplicate.json", "level 1 is already given by another file of GrassField"},
      {"06_out_of_range.json", ": /components/0/levelMap: expected an integer from 0 to 29, got 30"},
      {"07_unknown_theme.json", ": /components/0/theme: unknown value \"Moon\""},
      {"08_no_level.json", ": /components/0: missing field \"levelMap\""},
      {"09_broken.json", "parse error"},
      {"10_array.json", ": /: expected an object"},
  };
  for (const Expect& e : expected) {
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      return p.find(e.file) != std::string::npos && p.find(e.text) != std::string::npos;
    });
    EXPECT_TRUE(found) << e.file << "\n" << Joined(problems);
  }
  // The equal count shows that nothing was reported beyond the nine rows, so the good file raised
  // no problem.
  EXPECT_EQ(problems.size(), std::size(expected)) << Joined(problems);
  ASSERT_EQ(grass.AmountLevel(), 1);
  // Of the files that claim level 1, the one read first stays and 05_duplicate.json is left out.
  EXPECT_EQ(grass.LstLevels()[0].file.filename(), "01_good.json");
}

}  // namespace

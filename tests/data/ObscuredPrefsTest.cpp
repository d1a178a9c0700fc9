/*
 * Checks that ObscuredPrefs writes values to PlayerPrefs in a coded form and reads them back, and
 * that it treats whatever it cannot verify as absent. The tests write through one class and then
 * inspect or alter the raw text through the other, since both work on the same keys. The last two
 * tests cover UtilGame, whose flags go through the same store under composed keys and whose
 * network check asks Platform. Store, secret and platform settings are shared by the whole
 * process, so the fixture resets them after each test.
 */
#include "core/ObscuredPrefs.h"

#include <gtest/gtest.h>

#include <string>

#include "core/UtilGame.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

class ObscuredPrefsTest : public testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::DeleteAll(); }
  void TearDown() override {
    PlayerPrefs::DeleteAll();
    ObscuredPrefs::ResetSecret();
    Platform::ResetForTests();
  }
};

TEST_F(ObscuredPrefsTest, ValuesReadBackAsWrittenButAreNotStoredInTheClear) {
  ObscuredPrefs::SetBool("flag", true);
  ObscuredPrefs::SetInt("count", -42);
  ObscuredPrefs::SetString("name", "Roll Quest");
  EXPECT_TRUE(ObscuredPrefs::GetBool("flag", false));
  EXPECT_EQ(ObscuredPrefs::GetInt("count", 0), -42);
  EXPECT_EQ(ObscuredPrefs::GetString("name"), "Roll Quest");
  const std::string stored = PlayerPrefs::GetString("name");
  // Searching backwards from position 0 can only match at the very start, so this is a starts-with
  // test.
  EXPECT_EQ(stored.rfind("RQO1:", 0), 0u);
  EXPECT_EQ(stored.find("Roll"), std::string::npos);
  EXPECT_NE(PlayerPrefs::GetString("flag"), "true");
}

TEST_F(ObscuredPrefsTest, AbsentValuesGiveTheDefault) {
  EXPECT_FALSE(ObscuredPrefs::GetBool("missing", false));
  EXPECT_TRUE(ObscuredPrefs::GetBool("missing", true));
  EXPECT_EQ(ObscuredPrefs::GetInt("missing", 7), 7);
  EXPECT_FALSE(ObscuredPrefs::GetString("missing"));
  EXPECT_FALSE(ObscuredPrefs::HasKey("missing"));
}

TEST_F(ObscuredPrefsTest, AValueThatDoesNotReadBackAsWrittenCountsAsAbsent) {
  ObscuredPrefs::SetBool("flag", true);
  const std::string good = PlayerPrefs::GetString("flag");
  std::string flipped = good;
  // The marker RQO1: takes indexes 0 to 4, so index 7 is the third character after it. Choosing B
  // when it is already A makes sure the text really changes.
  flipped[7] = flipped[7] == 'A' ? 'B' : 'A';
  ObscuredPrefs::SetBool("other", false);
  // This text is valid, but for another key. It holds false, so reading it under "flag" with a
  // default of true would expose a store that does not tie values to their key.
  const std::string otherKeysValue = PlayerPrefs::GetString("other");

  const std::string tampered[] = {"true", "", "RQO1:", "RQO1:####", good.substr(0, good.size() - 4), flipped,
                                  otherKeysValue};
  for (const std::string& value : tampered) {
    PlayerPrefs::SetString("flag", value);
    LogCapture log;
    // Both defaults are tried because a value that was still accepted would give the same answer
    // twice, whatever the default.
    EXPECT_TRUE(ObscuredPrefs::GetBool("flag", true)) << value;
    EXPECT_FALSE(ObscuredPrefs::GetBool("flag", false)) << value;
    EXPECT_FALSE(ObscuredPrefs::HasKey("flag")) << value;
  }
  PlayerPrefs::SetBool("flag", true);  // right key, plain store
  EXPECT_FALSE(ObscuredPrefs::GetBool("flag", false));
}

TEST_F(ObscuredPrefsTest, AValueWrittenWithAnotherSecretCountsAsAbsent) {
  ObscuredPrefs::SetSecret("first secret");
  ObscuredPrefs::SetBool("flag", true);
  ObscuredPrefs::SetSecret("second secret");
  EXPECT_FALSE(ObscuredPrefs::GetBool("flag", false));
}

TEST_F(ObscuredPrefsTest, AValueOfAnotherTypeCountsAsAbsent) {
  ObscuredPrefs::SetInt("value", 1);
  EXPECT_FALSE(ObscuredPrefs::GetBool("value", false));
  EXPECT_FALSE(ObscuredPrefs::GetString("value"));
  ObscuredPrefs::SetString("value", "1");
  // The default 5 differs from the stored "1", so a text quietly converted to a number would be
  // noticed.
  EXPECT_EQ(ObscuredPrefs::GetInt("value", 5), 5);
}

TEST_F(ObscuredPrefsTest, TheSecretNeverReachesTheLog) {
  ObscuredPrefs::SetSecret("s3cr3t-value");
  LogCapture log;
  // Text that cannot be read back makes the next GetBool fail, which gives the log something to
  // hold.
  PlayerPrefs::SetString("flag", "junk");
  ObscuredPrefs::GetBool("flag", false);
  ObscuredPrefs::SetBool("flag", true);
  ObscuredPrefs::GetBool("flag", false);
  // Without this check an empty log would let the next line pass without proving anything.
  EXPECT_FALSE(log.Lines().empty());
  EXPECT_FALSE(log.Contains("s3cr3t"));
}

TEST_F(ObscuredPrefsTest, UtilGameFlagsLiveUnderTheComposedKeys) {
  // The parts are joined with underscores, so a first part that already ends in one gives the
  // double underscore in KEY_INSTALL__none_.
  EXPECT_EQ(UtilGame::ComposeKey("KEY_INSTALL_", "none"), "KEY_INSTALL__none_" + Platform::PackageId());
  UtilGame::SetDataBool("KEY_INSTALL_", true, "none");
  EXPECT_TRUE(PlayerPrefs::HasKey("KEY_INSTALL__none_com.rollquest.game"));
  EXPECT_TRUE(UtilGame::GetDataBool("KEY_INSTALL_", false, "none"));
  // Without a third argument the lookup finds the value that was stored under "none".
  EXPECT_TRUE(UtilGame::GetBool("KEY_INSTALL_", false));
  // Asking with both defaults shows that "other" has no value of its own and does not pick up the
  // one stored for "none".
  EXPECT_FALSE(UtilGame::GetDataBool("KEY_INSTALL_", false, "other"));
  EXPECT_TRUE(UtilGame::GetDataBool("KEY_INSTALL_", true, "other"));
}

TEST_F(ObscuredPrefsTest, NetworkReachabilityComesFromThePlatform) {
  Platform::SetNetworkReachableForTests(false);
  EXPECT_FALSE(UtilGame::IsConnectionNetwork());
  Platform::SetNetworkReachableForTests(true);
  EXPECT_TRUE(UtilGame::IsConnectionNetwork());
}

}  // namespace

/*
 * Checks how PlayerDataStore saves a record and what Load does when the stored text is missing,
 * damaged or cut short. Save writes the same text under a main key and a last good key. Load reads
 * the main one and, if it cannot be read in full, puts the text aside under a key with the time in
 * it and turns to the good copy, then to the readable parts, then to a fresh record. The final
 * test works on a real folder and kills a saving process, while the others use the shared
 * PlayerPrefs that the fixture empties.
 */
#include "data/PlayerDataStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "data/PlayerDataCodec.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

// Passed to Load as the current time. It becomes the suffix 20261223T100000 of the keys for
// damaged texts, which the tests below spell out.
const DateTime kNow{2026, 12, 23, 10, 0, 0};

// Finds texts put aside by their key prefix alone, so it also sees those with another time or a
// number at the end.
std::vector<std::string> CorruptKeys() {
  std::vector<std::string> out;
  for (const std::string& key : PlayerPrefs::Keys())
    if (key.rfind(PlayerDataStore::CorruptKeyPrefix(), 0) == 0) out.push_back(key);
  return out;
}

// Reads the list without GetItemStackByID, which would add a stack where none exists and so change
// the record under test.
int Coins(const PlayerData& record) {
  for (const ItemStack& s : record.LstItem)
    if (s.ItemID == ItemID::Coin) return s.Amount;
  return 0;
}

class PlayerDataStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    Platform::SetSystemLanguageForTests("English");
    PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    PlayerPrefs::DeleteAll();
    Platform::ResetForTests();
  }

  // A fresh record whose 600 coins are replaced by the given number. Tests use other amounts, so
  // that a recovered record can be told from a new one.
  static PlayerData RecordWithCoins(int coins) {
    PlayerData record;
    record.GetItemStackByID(ItemID::Coin).Amount = coins;
    return record;
  }
};

TEST_F(PlayerDataStoreTest, NothingStoredGivesAFreshRecordAndWritesNothing) {
  EXPECT_EQ(PlayerDataStore::Load({}, kNow), PlayerData());
  // Load only hands out the fresh record; nothing is stored until the game calls Save.
  EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(PlayerDataStoreTest, BlankTextGivesAFreshRecordWithoutComplaint) {
  // The key is spelled out here and not taken from Key(), so renaming it, which would cut players
  // off from their saves, makes tests fail.
  PlayerPrefs::SetString("PlayerData", "  \n\t ");
  LogCapture log;
  EXPECT_EQ(PlayerDataStore::Load({}, kNow), PlayerData());
  EXPECT_TRUE(CorruptKeys().empty());
  EXPECT_FALSE(log.Contains("", LogLevel::Error));
}

TEST_F(PlayerDataStoreTest, SavedRecordLoadsBackAndTheTextIsLogged) {
  PlayerDataStore::Save(RecordWithCoins(1234));
  EXPECT_EQ(PlayerPrefs::GetString("PlayerData"), PlayerPrefs::GetString("PlayerData_lastgood"));
  // Started after Save, so the logged text must come from Load.
  LogCapture log;
  EXPECT_EQ(PlayerDataStore::Load({}, kNow), RecordWithCoins(1234));
  EXPECT_TRUE(log.Contains("DATAJSON: {\"IndexBall\":100,"));
}

TEST_F(PlayerDataStoreTest, TestModeSeedsOnlyAFreshRecord) {
  RecordOptions options;
  options.testMode = true;
  options.listTestTheme = {Theme::GrassField, Theme::Deep_Forest};
  options.lastTestThemeLevel = 4;
  const PlayerData fresh = PlayerDataStore::Load(options, kNow);
  // The last theme in the list gets lastTestThemeLevel, here 4, and the one before it gets 29.
  EXPECT_EQ(fresh.LstTheme, (std::vector<ThemeSave>{{Theme::GrassField, 29}, {Theme::Deep_Forest, 4}}));

  // Once a record is stored the test options no longer count, even if that record is itself a
  // fresh one.
  PlayerDataStore::Save(PlayerData());
  EXPECT_EQ(PlayerDataStore::Load(options, kNow).LstTheme, (std::vector<ThemeSave>{{Theme::GrassField, 0}}));
}

TEST_F(PlayerDataStoreTest, TestModeWithoutThemesKeepsTheFirstTheme) {
  RecordOptions options;
  options.testMode = true;
  LogCapture log;
  // A record needs at least one theme, and the codec reports an empty list as a problem, so the
  // request is logged and the usual first theme stays.
  EXPECT_EQ(PlayerDataStore::CreateFresh(options).LstTheme, (std::vector<ThemeSave>{{Theme::GrassField, 0}}));
  EXPECT_TRUE(log.Contains("no test themes", LogLevel::Error));
}

TEST_F(PlayerDataStoreTest, DeleteDataDiscardsTheStoredRecord) {
  PlayerDataStore::Save(RecordWithCoins(5));
  RecordOptions options;
  options.deleteData = true;
  // Deleting on purpose differs from losing the record: the good copy with 5 coins is not brought
  // back, and the old text is not put aside as damaged.
  EXPECT_EQ(PlayerDataStore::Load(options, kNow), PlayerData());
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerData"));
  EXPECT_TRUE(CorruptKeys().empty());
}

// A text placed under the main key after a good save. Some rows are not JSON at all, others are
// objects with one field of the wrong type; Load must treat them alike as long as a good copy
// exists.
struct CorruptCase {
  const char* name;
  const char* text;
};

class PlayerDataStoreCorruptTest : public PlayerDataStoreTest, public testing::WithParamInterface<CorruptCase> {};

TEST_P(PlayerDataStoreCorruptTest, UnreadableTextIsKeptAsideAndTheLastGoodCopyLoads) {
  PlayerDataStore::Save(RecordWithCoins(777));
  PlayerPrefs::SetString("PlayerData", GetParam().text);
  LogCapture log;
  // The copy wins as a whole, even over a text that could be read in part. In WrongTypedField the
  // ball index is readable, yet the record with 777 coins is loaded and not a mixture of the two.
  EXPECT_EQ(PlayerDataStore::Load({}, kNow), RecordWithCoins(777));
  ASSERT_EQ(CorruptKeys(), (std::vector<std::string>{"PlayerData_corrupt_20261223T100000"}));
  EXPECT_EQ(PlayerPrefs::GetString(CorruptKeys()[0]), GetParam().text);
  EXPECT_TRUE(log.Contains("PlayerData_corrupt_20261223T100000", LogLevel::Error));
  EXPECT_TRUE(log.Contains("last good copy", LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PlayerDataStoreCorruptTest,
    testing::Values(CorruptCase{"Garbage", "\x7f\x45LF garbage"},
                    CorruptCase{"Truncated", R"({"IndexBall":100,"LstItem":[{"ItemID":100,"Amount":1},{"ItemID":1)"},
                    CorruptCase{"NotAnObject", R"(["IndexBall",100])"},
                    CorruptCase{"WrongTypedField", R"({"IndexBall":100,"LstItem":"lots"})"},
                    CorruptCase{"WrongTypedElement", R"({"LstItem":[{"ItemID":1,"Amount":"600"}]})"}),
    [](const testing::TestParamInfo<CorruptCase>& tpi) { return std::string(tpi.param.name); });

TEST_F(PlayerDataStoreTest, AValueOfAnotherTypeUnderTheKeyIsKeptAsideToo) {
  PlayerDataStore::Save(RecordWithCoins(31));
  // The key now holds an integer, so there is no text to decode. The number is still put aside, as
  // the text "12".
  PlayerPrefs::SetInt("PlayerData", 12);
  LogCapture log;
  EXPECT_EQ(PlayerDataStore::Load({}, kNow), RecordWithCoins(31));
  ASSERT_EQ(CorruptKeys().size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetString(CorruptKeys()[0]), "12");
  EXPECT_TRUE(log.Contains("not as a text", LogLevel::Error));
}

TEST_F(PlayerDataStoreTest, WithoutACopyWhatCanBeReadIsKept) {
  // Nothing was saved before, so there is no good copy; with one, Load would return it and ignore
  // these parts.
  PlayerPrefs::SetString("PlayerData", R"({"IndexBall":105,"LstItem":"lots","HasRate":true})");
  LogCapture log;
  const PlayerData loaded = PlayerDataStore::Load({}, kNow);
  // The inventory could not be read, so ball 105 is not owned: the choice is mended.
  EXPECT_EQ(loaded.IndexBall, 100);
  EXPECT_TRUE(log.Contains("/IndexBall: 105 is not an owned ball", LogLevel::Error));
  EXPECT_TRUE(loaded.HasRate);
  // The unreadable list falls back to the fresh inventory, which has ball 100 only.
  EXPECT_EQ(loaded.LstItem, PlayerData().LstItem);
  // The original text is put aside although parts of it were used, since the rest would be lost at
  // the next save.
  EXPECT_EQ(CorruptKeys().size(), 1u);
}

TEST_F(PlayerDataStoreTest, WithoutAnyReadableRecordAFreshOneStartsAndTheTextIsKept) {
  PlayerPrefs::SetString("PlayerData", "{{{{");
  PlayerPrefs::SetString("PlayerData_lastgood", "also broken");
  RecordOptions options;
  options.testMode = true;
  options.listTestTheme = {Theme::Deep_Forest};
  options.lastTestThemeLevel = 2;
  LogCapture log;
  // With neither text readable the record is made anew, so the test options apply just as on a
  // first start.
  EXPECT_EQ(PlayerDataStore::Load(options, kNow).LstTheme, (std::vector<ThemeSave>{{Theme::Deep_Forest, 2}}));
  EXPECT_TRUE(log.Contains("cannot be read either", LogLevel::Error));
  // Only the main text is put aside; the broken copy gets no key of its own.
  ASSERT_EQ(CorruptKeys().size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetString(CorruptKeys()[0]), "{{{{");
}

TEST_F(PlayerDataStoreTest, DifferentCorruptTextsInOneSecondAreAllKept) {
  PlayerPrefs::SetString("PlayerData", "first");
  // Both loads get the same moment and would build the same key, so the second text needs the
  // ending _2 to avoid overwriting the first.
  PlayerDataStore::Load({}, kNow);
  PlayerPrefs::SetString("PlayerData", "second");
  PlayerDataStore::Load({}, kNow);
  const std::vector<std::string> keys = CorruptKeys();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(PlayerPrefs::GetString("PlayerData_corrupt_20261223T100000"), "first");
  EXPECT_EQ(PlayerPrefs::GetString("PlayerData_corrupt_20261223T100000_2"), "second");
}

TEST_F(PlayerDataStoreTest, TheNextSaveAfterARecoveryDoesNotTouchTheKeptText) {
  PlayerDataStore::Save(RecordWithCoins(10));
  PlayerPrefs::SetString("PlayerData", "broken");
  PlayerData loaded = PlayerDataStore::Load({}, kNow);
  loaded.AddItem({ItemID::Coin, 5});
  PlayerDataStore::Save(loaded);
  // 10 recovered coins plus 5. The save replaced the broken main text, so this Load needs no
  // recovery.
  EXPECT_EQ(PlayerDataStore::Load({}, kNow), RecordWithCoins(15));
  EXPECT_EQ(PlayerPrefs::GetString(CorruptKeys().at(0)), "broken");
}

TEST_F(PlayerDataStoreTest, AFieldThatWouldNotReadBackIsSavedFreshAndTheRestKept) {
  PlayerDataStore::Save(RecordWithCoins(42));
  PlayerData faulty = RecordWithCoins(43);
  faulty.Time_HeartStr = "not a time";
  LogCapture log;
  // Save must notice that the time would not parse again and write that field fresh. Otherwise the
  // next Load would refuse the text and fall back to a copy.
  PlayerDataStore::Save(faulty);
  EXPECT_TRUE(log.Contains("/Time_HeartStr", LogLevel::Error));
  EXPECT_EQ(PlayerPrefs::GetString("PlayerData"), PlayerPrefs::GetString("PlayerData_lastgood"));
  // 43 coins and not 42: the new progress is kept, and only the faulty time is given up.
  EXPECT_EQ(PlayerDataStore::Load({}, kNow), RecordWithCoins(43));
  EXPECT_TRUE(CorruptKeys().empty());
}

TEST_F(PlayerDataStoreTest, ARecordStillCorruptAtTheNextStartIsKeptOnlyOnce) {
  PlayerDataStore::Save(RecordWithCoins(8));
  PlayerPrefs::SetString("PlayerData", "broken");
  PlayerDataStore::Load({}, kNow);
  // No save came in between, so the main text is still broken. The later time would give a new
  // key, but the same text must not be stored again, or each start would add another copy.
  PlayerDataStore::Load({}, DateTime{2026, 12, 24, 9, 0, 0});
  EXPECT_EQ(CorruptKeys().size(), 1u);
}

// A process killed at any moment of a save must leave a record that loads cleanly and is
// one of those it saved.
TEST_F(PlayerDataStoreTest, AKillDuringSavingLeavesTheOldOrTheNewRecord) {
  // The process id keeps runs at the same time apart. The path is built before the fork, so parent
  // and child use the same folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("rq_store_kill_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir));
  PlayerDataStore::Save(RecordWithCoins(1));
  // Closed before the fork, so that the child opens the folder itself and the parent reads only
  // what was really written there.
  PlayerPrefs::Close();

  // Each round goes on with what the last kill left behind, so a store that could not be opened
  // again would show up.
  for (int round = 0; round < 3; ++round) {
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFd[0]);
      Log::SetSink([](LogLevel, std::string_view) {});
      // _exit ends the child without running the test program's own clean-up a second time. No
      // byte is sent in that case, so the parent's read fails and the test stops.
      if (!PlayerPrefs::Open(dir)) ::_exit(3);
      PlayerData record = RecordWithCoins(1);
      // Longer records make each write take longer, so the kill lands inside one more often.
      for (int i = 0; i < 40; ++i) record.GetItemStackByID(static_cast<ItemID>(1000 + i)).Amount = i;
      char ready = 'r';
      bool signalled = false;
      // Runs until the parent kills it. Each save has exactly one coin more than the one before,
      // so the numbers found later tell how far apart two records are.
      for (int coins = 2;; ++coins) {
        record.GetItemStackByID(ItemID::Coin).Amount = coins;
        PlayerDataStore::Save(record);
        // Sent only after the record with 21 coins is saved. Later rounds start again at 2 on top
        // of a higher count, so by then both keys hold this round's records.
        if (!signalled && coins > 20) {
          signalled = ::write(pipeFd[1], &ready, 1) == 1;
        }
      }
    }
    ::close(pipeFd[1]);
    char ready = 0;
    // Waits for the child's byte. The parent closed its own write end first; otherwise a child
    // that ended early would leave this read waiting for ever instead of returning 0.
    ASSERT_EQ(::read(pipeFd[0], &ready, 1), 1) << "the saving child never got going";
    ::close(pipeFd[0]);
    // The waits are 5, 22 and 39 milliseconds, so that the kills fall at different points of the
    // saving loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + 17 * round));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // The child must be gone before the folder is opened again, or it could still be writing. The
    // check below confirms that it died from the signal and did not leave by itself.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(PlayerPrefs::Open(dir));
    const std::string text = PlayerPrefs::GetString("PlayerData");
    const PlayerDataCodec::Result stored = PlayerDataCodec::Decode(text);
    // A half-written record would fail here, before recovery by Load could cover it up.
    ASSERT_TRUE(stored.IsClean()) << text;
    EXPECT_GT(Coins(*stored.record), 20);
    const PlayerDataCodec::Result copy = PlayerDataCodec::Decode(PlayerPrefs::GetString("PlayerData_lastgood"));
    ASSERT_TRUE(copy.IsClean());
    const int copyCoins = Coins(*copy.record);
    const int mainCoins = Coins(*stored.record);
    // A kill between the two writes may leave the copy one save behind, such as 56 beside 57. A
    // copy ahead of the main record, or further behind, is a failure.
    EXPECT_TRUE(copyCoins == mainCoins || copyCoins == mainCoins - 1) << copyCoins << " vs " << mainCoins;
    LogCapture log;
    // Load must take the main record itself, even where the copy is older, and must find nothing
    // to put aside.
    EXPECT_EQ(PlayerDataStore::Load({}, kNow), *stored.record);
    EXPECT_TRUE(CorruptKeys().empty());
    PlayerPrefs::Close();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

// Records the game never writes, loaded through the real store: each bad value is mended,
// named in the log, and the last good copy stays as it was until the game saves.
#include "data/PlayerDataCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/PlayerDataCodec.h"
#include "data/PlayerDataStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

// Load takes the current time as an argument, so a fixed moment makes every run behave alike.
const DateTime kCheckNow{2026, 12, 23, 10, 0, 0};

// Looks through the list directly because GetItemStackByID adds a zero stack for an item that is
// not there, which would hide a missing one. The odd result -999 keeps "no stack" apart from a
// stack of 0.
int HeldAmount(const PlayerData& r, ItemID id) {
  for (const ItemStack& s : r.LstItem)
    if (s.ItemID == id) return s.Amount;
  return -999;
}

class PlayerDataCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fresh record takes its language from the device, so without a fixed one the comparisons
    // with PlayerData() would depend on the machine.
    Platform::SetSystemLanguageForTests("English");
    PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    PlayerPrefs::DeleteAll();
    Platform::ResetForTests();
  }
};

// One damaged record. The text names only the fields that matter, since missing ones take their
// fresh values; a list that is present replaces the fresh list, so rows with their own LstItem
// include item 100 unless its absence is the point.
struct MendCase {
  const char* name;
  const char* text;
  const char* logged;  // the mended field as the log names it
  std::function<bool(const PlayerData&)> mended;
};

TEST_F(PlayerDataCheckTest, ValuesTheGameNeverWritesAreMendedAndNamed) {
  // The rows follow the path of a value through Load: the text is valid JSON with the right types,
  // so decoding succeeds and only the check on values can object. In "ball not owned", for
  // example, the fresh list holds just ball 100, so choice 107 is set back to 100.
  const MendCase cases[] = {
      {"negative coins", R"({"LstItem":[{"ItemID":100,"Amount":1},{"ItemID":1,"Amount":-50}]})",
       "/LstItem/1/Amount: -50 of item 1, mended to 0", [](const PlayerData& r) { return HeldAmount(r, ItemID::Coin) == 0; }},
      {"never-stored item", R"({"LstItem":[{"ItemID":100,"Amount":1},{"ItemID":300,"Amount":2},{"ItemID":1,"Amount":5}]})",
       "/LstItem/1/ItemID: item 300 is never held; the stack is dropped",
       [](const PlayerData& r) { return r.LstItem.size() == 2 && HeldAmount(r, ItemID::Coin) == 5; }},
      {"no first ball", R"({"LstItem":[{"ItemID":1,"Amount":5}]})", "/LstItem: no Ball_0; it is given back",
       [](const PlayerData& r) { return HeldAmount(r, ItemID::Ball_0) == 1 && HeldAmount(r, ItemID::Coin) == 5; }},
      {"first ball not held", R"({"LstItem":[{"ItemID":100,"Amount":0}]})", "/LstItem: Ball_0 held 0 times, mended to 1",
       [](const PlayerData& r) { return HeldAmount(r, ItemID::Ball_0) == 1; }},
      {"ball not owned", R"({"IndexBall":107})", "/IndexBall: 107 is not an owned ball, mended to 100",
       [](const PlayerData& r) { return r.IndexBall == 100; }},
      {"not a ball", R"({"IndexBall":1,"LstItem":[{"ItemID":100,"Amount":1},{"ItemID":1,"Amount":5}]})",
       "/IndexBall: 1 is not an owned ball", [](const PlayerData& r) { return r.IndexBall == 100; }},
      {"theme outside the six", R"({"LstTheme":[{"Theme":0,"Level":4},{"Theme":6,"Level":0}]})",
       "/LstTheme/1/Theme: 6 is not a theme; the entry is dropped",
       [](const PlayerData& r) { return r.LstTheme.size() == 1 && r.LstTheme[0].Level == 4; }},
      {"only a bad theme", R"({"LstTheme":[{"Theme":-1,"Level":0}]})", "/LstTheme: no theme left; the first theme is restored",
       [](const PlayerData& r) { return r.LstTheme == PlayerData().LstTheme; }},
      {"level above 30", R"({"LstTheme":[{"Theme":0,"Level":31}]})", "/LstTheme/0/Level: 31 is outside 0..30, mended to 30",
       [](const PlayerData& r) { return r.LstTheme[0].Level == 30; }},
      {"negative level", R"({"LstTheme":[{"Theme":0,"Level":-2}]})", "/LstTheme/0/Level: -2 is outside 0..30, mended to 0",
       [](const PlayerData& r) { return r.LstTheme[0].Level == 0; }},
      {"negative spins", R"({"SpineSave":{"LasTimeSpineFree":"1/1/0001 12:00:00 AM","amountWheel":-3}})",
       "/SpineSave/amountWheel: -3, mended to 0", [](const PlayerData& r) { return r.SpineSave.amountWheel == 0; }},
  };
  // 4321 coins differ from the 600 of a fresh record, so the saved copy cannot be mistaken for a
  // new start.
  const PlayerData good = [] {
    PlayerData r;
    r.GetItemStackByID(ItemID::Coin).Amount = 4321;
    return r;
  }();
  for (const MendCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    PlayerDataStore::Save(good);
    // Save has just written the same record under both keys. The copy's text is remembered here so
    // that it can be compared after Load.
    const std::string copy = PlayerPrefs::GetString(PlayerDataStore::LastGoodKey());
    // Only the main record is replaced; the good copy stays beside it, and Load must still prefer
    // mending this text to going back to the copy.
    PlayerPrefs::SetString(PlayerDataStore::Key(), c.text);
    LogCapture log;
    const PlayerData loaded = PlayerDataStore::Load({}, kCheckNow);
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
    EXPECT_TRUE(c.mended(loaded)) << PlayerDataCodec::Encode(loaded);
    // Going through Encode and Decode once more checks the record as the next start would read it,
    // not just as it stands in memory. Mend changes its argument, so it gets this separate object.
    PlayerData reread = *PlayerDataCodec::Decode(PlayerDataCodec::Encode(loaded)).record;
    EXPECT_TRUE(PlayerDataCheck::Mend(reread).empty())
        << "what was loaded needs no more mending";
    EXPECT_EQ(PlayerPrefs::GetString(PlayerDataStore::LastGoodKey()), copy) << "the copy waits for the game's save";
    // The text as it was stored is not lost.
    bool kept = false;
    // The rest of the key depends on the time, so the keys are searched by their prefix; one key
    // that holds the exact text is enough.
    for (const std::string& key : PlayerPrefs::Keys())
      kept |= key.rfind(PlayerDataStore::CorruptKeyPrefix(), 0) == 0 && PlayerPrefs::GetString(key) == c.text;
    EXPECT_TRUE(kept);
    // Once the game saves the mended record, that is the good copy.
    PlayerDataStore::Save(loaded);
    EXPECT_EQ(PlayerPrefs::GetString(PlayerDataStore::LastGoodKey()), PlayerDataCodec::Encode(loaded));
  }
}

TEST_F(PlayerDataCheckTest, ARecordTheGameWroteNeedsNoMending) {
  PlayerData r;
  r.GetItemStackByID(ItemID::Ball_5).Amount = 1;
  // IndexBall holds the item number of the chosen ball: Ball_0 is 100, so Ball_5 is 105, and the
  // stack of 1 above makes it an owned one.
  r.IndexBall = 105;
  r.AddTheme(Theme::Factory);
  // 30 is the highest level that is accepted as it stands; 31 would be mended down to it.
  r.LstTheme.back().Level = 30;
  r.GetItemStackByID(ItemID::Free_Heart);  // a zero stack, as a query leaves it
  // Taken after the query, so the zero stack is part of what must stay unchanged.
  PlayerData before = r;
  EXPECT_TRUE(PlayerDataCheck::Mend(r).empty());
  EXPECT_EQ(r, before);
}

TEST_F(PlayerDataCheckTest, AMissingOrEmptyRecordNextToAGoodCopyRestoresTheCopy) {
  PlayerData progress;
  progress.GetItemStackByID(ItemID::Coin).Amount = 9876;
  // "absent" is only a marker for deleting the key; the other two are stored as they are. All
  // three look like a first start, and only the copy beside them shows that there was progress.
  for (const char* stored : {"absent", "", "   \n"}) {
    SCOPED_TRACE(stored);
    PlayerPrefs::DeleteAll();
    PlayerDataStore::Save(progress);
    if (std::string(stored) == "absent") PlayerPrefs::DeleteKey(PlayerDataStore::Key());
    else PlayerPrefs::SetString(PlayerDataStore::Key(), stored);
    LogCapture log;
    const PlayerData loaded = PlayerDataStore::Load({}, kCheckNow);
    // With 9876 coins the result cannot be a fresh record, which has 600.
    EXPECT_EQ(loaded, progress);
    EXPECT_TRUE(log.Contains("loaded the last good copy", LogLevel::Error));
  }
  // Deleting the data on purpose starts fresh, copy or not.
  RecordOptions wipe;
  // The last round left a blank record and a saved copy with 9876 coins, so a fresh result here
  // shows that deleteData passes over the copy as well.
  wipe.deleteData = true;
  EXPECT_EQ(PlayerDataStore::Load(wipe, kCheckNow), PlayerData());
}

TEST_F(PlayerDataCheckTest, TheLatestMomentIsWrittenWithAFourDigitYearAndReadsBack) {
  // 365 * 9000 is 3,285,000 days, a little under 9000 years, which leads well past the year 9999.
  // The written text must stop at the last second of that year, because a five-digit year could
  // not be parsed again.
  const std::string text = SaveTime::Format(DateTime::Now().AddDays(365 * 9000));
  EXPECT_EQ(text, "12/31/9999 11:59:59 PM");
  EXPECT_TRUE(SaveTime::Parse(text).has_value());
  // A later date cannot be read: the field starts fresh and the rest of the record loads.
  PlayerPrefs::SetString(PlayerDataStore::Key(), R"({"Time_HeartStr":"1/1/10000 12:00:00 AM","HasRate":true})");
  LogCapture log;
  // SetUp emptied the store and nothing was saved since, so there is no good copy to fall back on
  // and Load keeps the parts it can read.
  const PlayerData loaded = PlayerDataStore::Load({}, kCheckNow);
  EXPECT_EQ(loaded.Time_HeartStr, SaveTime::kNever);
  EXPECT_TRUE(loaded.HasRate);
  EXPECT_TRUE(log.Contains("/Time_HeartStr: unreadable date-time text", LogLevel::Error));
}

}  // namespace

/*
 * Checks the conversion between PlayerData and its stored JSON text in both directions. Encode is
 * held to an exact text, and Decode returns a Result with an optional record and a list of
 * problems. A text that is not a JSON object gives no record; an object with wrong fields gives a
 * record in which those fields keep their fresh values, plus one problem for each, named by its
 * path. Two tables of texts drive the clean and the faulty cases through the same fixture, which
 * fixes the device language because a fresh record depends on it.
 */
#include "data/PlayerDataCodec.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"

namespace {

// What Encode must produce for a new player on an English device, character for character: 600
// coins (item 1), 6 hearts (item 2), ball 100 and the first theme at level 0. Adding, renaming or
// reordering a stored field changes this text, and with it what existing players have in their
// store.
const char* const kFreshText =
    R"({"IndexBall":100,"LstItem":[{"ItemID":100,"Amount":1},{"ItemID":1,"Amount":600},{"ItemID":2,"Amount":6}],)"
    R"("LstTheme":[{"Theme":0,"Level":0}],"Time_HeartStr":"1/1/0001 12:00:00 AM",)"
    R"("DailyRewardSave":{"TimeLastGeTReward":"1/1/0001 12:00:00 AM","IndexReward":6},)"
    R"("SettingSave":{"OnMusic":true,"OnSound":true,"OnVibration":true,"Language":0},)"
    R"("SpineSave":{"LasTimeSpineFree":"1/1/0001 12:00:00 AM","amountWheel":0},"HasRate":false,)"
    R"("TimeSeenLatest":"1/1/0001 12:00:00 AM"})";

class PlayerDataCodecTest : public testing::Test {
 protected:
  void SetUp() override { Platform::SetSystemLanguageForTests("English"); }
  void TearDown() override { Platform::ResetForTests(); }
};

TEST_F(PlayerDataCodecTest, FreshRecordIsStoredExactlyAsExpected) {
  EXPECT_EQ(PlayerDataCodec::Encode(PlayerData()), kFreshText);
}

TEST_F(PlayerDataCodecTest, FreshRecordOnAVietnameseDeviceStoresLanguageOne) {
  Platform::SetSystemLanguageForTests("Vietnamese");
  std::string expected = kFreshText;
  // The 12 is the length of "Language":0 with its quotes, colon and digit. The search has to find
  // it, or replace would throw.
  expected.replace(expected.find("\"Language\":0"), 12, "\"Language\":1");
  EXPECT_EQ(PlayerDataCodec::Encode(PlayerData()), expected);
}

TEST_F(PlayerDataCodecTest, ZeroStacksMadeByQueriesAreStoredInListOrder) {
  PlayerData record;
  // The result is ignored on purpose: merely asking for an item that is not held appends a stack
  // of 0 to the list, and that stack is saved too.
  record.GetItemStackByID(ItemID::Free_Heart);
  const std::string text = PlayerDataCodec::Encode(record);
  // The closing bracket in the searched text shows that the new stack comes last, straight after
  // the hearts.
  EXPECT_NE(text.find(R"({"ItemID":2,"Amount":6},{"ItemID":23,"Amount":0}])"), std::string::npos) << text;
}

TEST_F(PlayerDataCodecTest, EveryFieldSurvivesARoundTrip) {
  PlayerData record;
  // The values set here differ from those of a fresh record, so a field that Decode skipped would
  // fall back and fail the comparison.
  record.IndexBall = 107;
  // A negative amount and an unlisted item number pass through unchanged. The codec looks at types
  // and integer size; negative amounts are left to PlayerDataCheck::Mend.
  record.LstItem = {{ItemID::Coin, -3}, {ItemID::Ball_7, 1}, {static_cast<ItemID>(777), 2}};
  record.LstTheme = {{Theme::GrassField, 30}, {Theme::Deep_Forest, 4}};
  // The three times cover the last second of a year, noon on a leap day and an hour of one digit.
  record.Time_HeartStr = "12/31/2026 11:59:59 PM";
  record.DailyRewardSave.TimeLastGeTReward = "2/29/2028 12:00:00 PM";
  record.DailyRewardSave.IndexReward = 3;
  record.SettingSave = SettingSave(Language::JAPANESE);
  record.SettingSave.OnMusic = false;
  record.SettingSave.OnVibration = false;
  record.SpineSave.LasTimeSpineFree = "7/4/2026 9:05:00 AM";
  record.SpineSave.amountWheel = 151;
  record.HasRate = true;
  const PlayerDataCodec::Result back = PlayerDataCodec::Decode(PlayerDataCodec::Encode(record));
  // Has to stop the test on failure, since the next line dereferences a record that might not be
  // there.
  ASSERT_TRUE(back.IsClean());
  EXPECT_EQ(*back.record, record);
}

// A text that must decode without problems. The function starts from a fresh record and makes just
// the changes the text should cause, so each row shows only its difference.
struct PartialCase {
  const char* name;
  const char* text;
  // What differs from a fresh record after loading.
  void (*expect)(PlayerData& fresh);
};

// Deriving from the first fixture keeps its SetUp and TearDown, so the language is fixed for each
// row as well.
class PlayerDataCodecPartialTest : public PlayerDataCodecTest, public testing::WithParamInterface<PartialCase> {};

TEST_P(PlayerDataCodecPartialTest, MissingFieldsKeepFreshValuesAndPresentListsReplace) {
  const PartialCase& c = GetParam();
  const PlayerDataCodec::Result result = PlayerDataCodec::Decode(c.text);
  // The first problem is printed only if there is one, because front() on an empty vector is
  // undefined.
  ASSERT_TRUE(result.IsClean()) << (result.problems.empty() ? "" : result.problems.front());
  PlayerData expected;
  c.expect(expected);
  EXPECT_EQ(*result.record, expected);
}

// A list that is present is taken whole and not merged: with one coin stack of 5, the fresh ball
// and hearts are gone. An element without ItemID becomes None and one without Amount becomes 0. An
// empty inventory is accepted, whereas an empty theme list is a problem in the table further down.
// The last argument turns each row's name into the test's name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlayerDataCodecPartialTest,
    testing::Values(
        PartialCase{"EmptyObject", "{}", [](PlayerData&) {}},
        PartialCase{"NoHasRate", R"({"IndexBall":103,"HasRate":true})",
                    [](PlayerData& r) {
                      r.IndexBall = 103;
                      r.HasRate = true;
                    }},
        PartialCase{"NoSettings", R"({"IndexBall":100,"HasRate":false})", [](PlayerData&) {}},
        PartialCase{"ListReplacesFreshList", R"({"LstItem":[{"ItemID":1,"Amount":5}]})",
                    [](PlayerData& r) { r.LstItem = {{ItemID::Coin, 5}}; }},
        PartialCase{"EmptyInventory", R"({"LstItem":[]})", [](PlayerData& r) { r.LstItem.clear(); }},
        PartialCase{"ElementFieldsMissing", R"({"LstItem":[{"Amount":5},{"ItemID":2}]})",
                    [](PlayerData& r) { r.LstItem = {{ItemID::None, 5}, {ItemID::Heart, 0}}; }},
        PartialCase{"PartOfASubRecord", R"({"SettingSave":{"OnSound":false},"SpineSave":{"amountWheel":9}})",
                    [](PlayerData& r) {
                      // Sub-records are filled field by field, unlike lists: the other settings
                      // and the free spin time keep their fresh values.
                      r.SettingSave.OnSound = false;
                      r.SpineSave.amountWheel = 9;
                    }},
        PartialCase{"LatestSeenTime", R"({"TimeSeenLatest":"12/24/2026 11:59:30 PM"})",
                    [](PlayerData& r) { r.SeenClock.TimeSeenLatest = "12/24/2026 11:59:30 PM"; }},
        PartialCase{"UnknownKeysAreIgnored", R"({"Future":{"x":[1,2]},"HasRate":true})",
                    [](PlayerData& r) { r.HasRate = true; }},
        PartialCase{"SurroundingWhiteSpace", " \n {\"IndexBall\" : 101}\t\n", [](PlayerData& r) { r.IndexBall = 101; }},
        PartialCase{"IntegerLimits", R"({"LstItem":[{"ItemID":-2147483648,"Amount":2147483647}]})",
                    [](PlayerData& r) { r.LstItem = {{static_cast<ItemID>(INT32_MIN), INT32_MAX}}; }}),
    [](const testing::TestParamInfo<PartialCase>& tpi) { return std::string(tpi.param.name); });

// A text that must be refused wholly or in part. With isRecord false there is nothing to load;
// with true a record and at least one problem come back together, so callers cannot take a record
// as proof that the text was good.
struct BadCase {
  const char* name;
  const char* text;
  bool isRecord;        // an object that could be read in part
  const char* problem;  // part of the first problem
};

class PlayerDataCodecBadTest : public PlayerDataCodecTest, public testing::WithParamInterface<BadCase> {};

TEST_P(PlayerDataCodecBadTest, UnreadableTextsAreReportedWithTheirPath) {
  const BadCase& c = GetParam();
  const PlayerDataCodec::Result result = PlayerDataCodec::Decode(c.text);
  EXPECT_FALSE(result.IsClean());
  EXPECT_EQ(result.record.has_value(), c.isRecord);
  ASSERT_FALSE(result.problems.empty());
  // Only a part of the first problem is compared, so its wording may grow as long as the path and
  // the reason stay.
  EXPECT_NE(result.problems.front().find(c.problem), std::string::npos) << result.problems.front();
}

// Some rows sit right at a limit. 2147483647 is accepted in the table above, while 2147483648 is
// refused and not wrapped round. Reward index 6 is the fresh value and decodes without a problem,
// but 7 is out of range. 100.5 is reported and not rounded. The nested brackets must end in a
// message about depth before the parser gets to the missing closing ones.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlayerDataCodecBadTest,
    testing::Values(
        BadCase{"Garbage", "\x01\x02garbage", false, "/: not JSON"},
        BadCase{"Truncated", R"({"IndexBall":100,"LstItem":[{"ItemID":100,"Am)", false, "/: not JSON"},
        BadCase{"NumberBeyondDouble", R"({"IndexBall":1e999})", false, "/: not JSON"},
        BadCase{"TrailingText", R"({"IndexBall":100} x)", false, "/: not JSON"},
        BadCase{"Array", "[1,2,3]", false, "expected an object, got an array"},
        BadCase{"Number", "42", false, "expected an object, got an integer"},
        BadCase{"String", R"("PlayerData")", false, "got a string"},
        BadCase{"Null", "null", false, "got null"},
        BadCase{"BrokenUtf8", "{\"Time_HeartStr\":\"\xff\xfe\"}", false, "/: not JSON"},
        BadCase{"DeepNesting", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", false, "nested deeper"},
        BadCase{"IndexBallText", R"({"IndexBall":"100"})", true, "/IndexBall: expected an integer, got a string"},
        BadCase{"IndexBallFraction", R"({"IndexBall":100.5})", true, "/IndexBall: expected an integer"},
        BadCase{"AmountTooLarge", R"({"LstItem":[{"ItemID":1,"Amount":2147483648}]})", true,
                "/LstItem/0/Amount: integer out of range"},
        BadCase{"AmountTooSmall", R"({"LstItem":[{"ItemID":1,"Amount":-2147483649}]})", true,
                "/LstItem/0/Amount: integer"},
        BadCase{"ListIsObject", R"({"LstItem":{"ItemID":1}})", true, "/LstItem: expected an array, got an object"},
        BadCase{"ElementIsNumber", R"({"LstTheme":[{"Theme":0,"Level":3},7]})", true,
                "/LstTheme/1: expected an object"},
        BadCase{"NoThemeLeft", R"({"LstTheme":[]})", true, "/LstTheme: no theme unlocked"},
        BadCase{"BadTime", R"({"Time_HeartStr":"2026-01-01 10:00"})", true, "/Time_HeartStr: unreadable date-time"},
        BadCase{"TimeNumber", R"({"SpineSave":{"LasTimeSpineFree":5}})", true, "/SpineSave/LasTimeSpineFree"},
        BadCase{"SettingsArray", R"({"SettingSave":[true]})", true, "/SettingSave: expected an object"},
        BadCase{"MusicNumber", R"({"SettingSave":{"OnMusic":1}})", true, "/SettingSave/OnMusic: expected a boolean"},
        BadCase{"UnknownLanguage", R"({"SettingSave":{"Language":9}})", true, "/SettingSave/Language: integer 9"},
        BadCase{"DayOutOfCycle", R"({"DailyRewardSave":{"IndexReward":7}})", true, "/DailyRewardSave/IndexReward"},
        BadCase{"LatestSeenNumber", R"({"TimeSeenLatest":20261224})", true, "/TimeSeenLatest: expected a date-time"},
        BadCase{"HasRateText", R"({"HasRate":"false"})", true, "/HasRate: expected a boolean"}),
    [](const testing::TestParamInfo<BadCase>& tpi) { return std::string(tpi.param.name); });

TEST_F(PlayerDataCodecTest, AWrongFieldKeepsItsFreshValueAndTheRestIsRead) {
  const PlayerDataCodec::Result result =
      PlayerDataCodec::Decode(R"({"IndexBall":"x","LstItem":[{"ItemID":1,"Amount":9},"junk"],"HasRate":true})");
  ASSERT_TRUE(result.record);
  // One problem for the text in IndexBall and one for the "junk" element. The bad element is left
  // out while its neighbour is kept, so the list ends up with the single stack of 9 coins.
  EXPECT_EQ(result.problems.size(), 2u);
  EXPECT_EQ(result.record->IndexBall, 100);
  EXPECT_EQ(result.record->LstItem, (std::vector<ItemStack>{{ItemID::Coin, 9}}));
  EXPECT_TRUE(result.record->HasRate);
}

TEST_F(PlayerDataCodecTest, BlankMeansNothingStored) {
  EXPECT_TRUE(PlayerDataCodec::IsBlank(""));
  EXPECT_TRUE(PlayerDataCodec::IsBlank(" \t\r\n "));
  // White space round an object does not make it blank: an empty object is a stored record whose
  // fields all take fresh values.
  EXPECT_FALSE(PlayerDataCodec::IsBlank(" {} "));
}

}  // namespace

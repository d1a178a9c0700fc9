/*
 * Checks when a daily reward may be claimed and which day of the seven-day cycle comes next. A
 * claim stores the day index and the time as text; later questions parse that text and compare
 * calendar days, not elapsed hours. Most tests pass explicit times, and the last one fixes the
 * shared local clock instead.
 */
#include "data/DailyRewardSave.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(DailyRewardSaveTest, AFreshCalendarAllowsAClaimAndStartsAtDayZero) {
  DailyRewardSave save;
  EXPECT_TRUE(save.GetRewardToDay({2026, 1, 1, 0, 0, 0}));
  EXPECT_EQ(save.GetIndexRewardNext(), 0);
}

TEST(DailyRewardSaveTest, AClaimAt2359AllowsTheNextOneFromLocalMidnight) {
  DailyRewardSave save;
  save.GetReward(2, {2026, 12, 23, 23, 59, 0});
  EXPECT_EQ(save.IndexReward, 2);
  EXPECT_EQ(save.TimeLastGeTReward, "12/23/2026 11:59:00 PM");
  // The last millisecond of the claim day is still refused; one millisecond later, at midnight,
  // the claim opens.
  EXPECT_FALSE(save.GetRewardToDay({2026, 12, 23, 23, 59, 59, 999}));
  EXPECT_TRUE(save.GetRewardToDay({2026, 12, 24, 0, 0, 0}));
  EXPECT_TRUE(save.GetRewardToDay({2027, 1, 1, 0, 0, 0}));
}

TEST(DailyRewardSaveTest, AClaimAtMidnightBlocksTheWholeDay) {
  DailyRewardSave save;
  save.GetReward(0, {2026, 12, 31, 0, 0, 0});
  EXPECT_FALSE(save.GetRewardToDay({2026, 12, 31, 23, 59, 59}));
  EXPECT_TRUE(save.GetRewardToDay({2027, 1, 1, 0, 0, 0}));
}

TEST(DailyRewardSaveTest, AClockSetBackBeforeTheClaimAllowsNoClaim) {
  DailyRewardSave save;
  save.GetReward(0, {2026, 12, 31, 10, 0, 0});
  // A different day is not enough: it must be later than the claim's day.
  EXPECT_FALSE(save.GetRewardToDay({2026, 12, 30, 10, 0, 0}));
}

TEST(DailyRewardSaveTest, TheCycleRunsFromZeroToSixAndWraps) {
  DailyRewardSave save;
  const int expected[] = {1, 2, 3, 4, 5, 6, 0};
  for (int day = 0; day <= 6; ++day) {
    save.IndexReward = day;
    EXPECT_EQ(save.GetIndexRewardNext(), expected[day]) << "after day " << day;
  }
}

TEST(DailyRewardSaveTest, ADayOutsideTheCycleRestartsItInsteadOfPointingPastTheTiles) {
  DailyRewardSave save;
  // Plain wrapping would not do: (7 + 1) % 7 is 1, while the expected answer is 0.
  for (int day : {-5, -1, 7, 1000}) {
    save.IndexReward = day;
    EXPECT_EQ(save.GetIndexRewardNext(), 0) << day;
  }
}

TEST(DailyRewardSaveTest, AnUnreadableClaimTimeCountsAsNeverAndIsReported) {
  DailyRewardSave save;
  save.TimeLastGeTReward = "yesterday";
  LogCapture log;
  // Text that fails to parse yields the minimum date, which lies before every real day, so a claim
  // is allowed.
  EXPECT_EQ(save.LastTimeDate(), DateTime::MinValue());
  EXPECT_TRUE(save.GetRewardToDay({2026, 1, 1, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("yesterday", LogLevel::Error));
}

TEST(DailyRewardSaveTest, ClaimsUseTheLocalClockByDefault) {
  LocalClock::Set({2026, 5, 5, 8, 30, 0});
  DailyRewardSave save;
  EXPECT_TRUE(save.GetRewardToDay());
  save.GetReward(4);
  EXPECT_EQ(save.TimeLastGeTReward, "5/5/2026 8:30:00 AM");
  EXPECT_FALSE(save.GetRewardToDay());
  // The clock is shared by the whole process. The checks above are non-fatal, so this line is
  // reached even when one fails.
  LocalClock::UseSystemTime();
}

}  // namespace

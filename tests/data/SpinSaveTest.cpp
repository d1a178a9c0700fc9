/*
 * Checks when the free spin is available, given the stored time of the last one and a current time
 * passed in by the caller. The wait is 900 seconds, with the end included.
 */
#include "data/SpinSave.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(SpinSaveTest, AFreshRecordHasAFreeSpin) {
  SpinSave save;
  // Fifteen minutes after the smallest DateTime is already enough for a record that has never
  // spun.
  EXPECT_TRUE(save.HasFreeSpine({1, 1, 1, 0, 15, 0}));
  EXPECT_TRUE(save.HasFreeSpine({2026, 1, 1, 0, 0, 0}));
}

TEST(SpinSaveTest, TheNextFreeSpinComesExactly900SecondsLater) {
  SpinSave save;
  save.LasTimeSpineFree = SaveTime::Format({2026, 3, 10, 10, 0, 0});
  EXPECT_FALSE(save.HasFreeSpine({2026, 3, 10, 10, 0, 0}));
  EXPECT_FALSE(save.HasFreeSpine({2026, 3, 10, 10, 14, 59}));
  // One millisecond short still counts as waiting; nothing is rounded up.
  EXPECT_FALSE(save.HasFreeSpine({2026, 3, 10, 10, 14, 59, 999}));
  EXPECT_TRUE(save.HasFreeSpine({2026, 3, 10, 10, 15, 0}));
  EXPECT_TRUE(save.HasFreeSpine({2026, 3, 11, 0, 0, 0}));
}

TEST(SpinSaveTest, TheCooldownCrossesMidnightAndYearEnd) {
  SpinSave save;
  save.LasTimeSpineFree = SaveTime::Format({2026, 12, 31, 23, 50, 0});
  // 23:50 plus 15 minutes is 00:05 in the new year, so the times must be compared as full moments
  // and not by clock fields.
  EXPECT_FALSE(save.HasFreeSpine({2027, 1, 1, 0, 4, 59}));
  EXPECT_TRUE(save.HasFreeSpine({2027, 1, 1, 0, 5, 0}));
}

TEST(SpinSaveTest, AnUnreadableTimeCountsAsNeverAndIsReported) {
  SpinSave save;
  // Not in the saved time form, so it cannot be parsed; the player gets the spin, and the error
  // log quotes the text.
  save.LasTimeSpineFree = "soon";
  LogCapture log;
  EXPECT_TRUE(save.HasFreeSpine({2026, 1, 1, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("soon", LogLevel::Error));
}

}  // namespace

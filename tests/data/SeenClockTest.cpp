// The clock the calendar and the free spin count by never goes back with the device clock,
// runs on with the game's own time, and survives a restart through the record's text.
#include "data/SeenClock.h"

#include <gtest/gtest.h>

namespace {

const DateTime kNoon = *DateTime::ParseIso("2026-12-23T12:00:00");

TEST(SeenClockTest, ANewRecordFollowsTheDeviceClock) {
  SeenClock clock;
  EXPECT_EQ(clock.Latest(), DateTime::MinValue());
  EXPECT_EQ(clock.Now(kNoon, 0.0), kNoon);
  EXPECT_EQ(clock.TimeSeenLatest, "12/23/2026 12:00:00 PM");
  EXPECT_EQ(clock.Now(kNoon.AddSeconds(5), 5.0), kNoon.AddSeconds(5));
}

TEST(SeenClockTest, AClockTurnedBackCountsAsTheLatestSeenAndRunsOnFromThere) {
  SeenClock clock;
  clock.Now(kNoon, 10.0);
  // Within the run: the device clock jumps back a day while the game runs on 30 seconds.
  EXPECT_EQ(clock.Now(kNoon.AddDays(-1), 40.0), kNoon.AddSeconds(30));
  // ... and when it comes forward again to the real time, nothing extra is gained.
  EXPECT_EQ(clock.Now(kNoon.AddSeconds(31), 41.0), kNoon.AddSeconds(31));
}

TEST(SeenClockTest, ARestartWithTheClockTurnedBackStartsFromTheStoredLatestTime) {
  SeenClock before;
  before.Now(kNoon, 100.0);
  SeenClock after;  // the next run reads the stored text only
  after.TimeSeenLatest = before.TimeSeenLatest;
  EXPECT_EQ(after.Now(kNoon.AddSeconds(-3600), 0.0), kNoon);
  EXPECT_EQ(after.Now(kNoon.AddSeconds(-3590), 10.0), kNoon.AddSeconds(10)) << "the game's own time still counts";
}

TEST(SeenClockTest, AClockTurnedForwardMovesTheTimeOnAndTurningItBackDoesNotUndoIt) {
  SeenClock clock;
  clock.Now(kNoon, 0.0);
  EXPECT_EQ(clock.Now(kNoon.AddDays(2), 1.0), kNoon.AddDays(2));
  SeenClock next;
  next.TimeSeenLatest = clock.TimeSeenLatest;
  EXPECT_EQ(next.Now(kNoon.AddSeconds(2), 0.0), kNoon.AddDays(2));
}

TEST(SeenClockTest, ManyReadingsWithinASecondLoseNoTime) {
  // The stored text has whole seconds; the run keeps the exact time, so sixty readings a
  // second for a minute make exactly one minute, not less.
  SeenClock clock;
  const DateTime behind = kNoon.AddDays(-1);  // the device clock is no help here
  clock.TimeSeenLatest = "12/23/2026 12:00:00 PM";
  for (int frame = 0; frame <= 3600; ++frame) clock.Now(behind, frame / 60.0);
  EXPECT_EQ(clock.Latest(), kNoon.AddSeconds(60));
}

TEST(SeenClockTest, AnUnreadableStoredTimeCountsAsNeverSeen) {
  SeenClock clock;
  clock.TimeSeenLatest = "yesterday";
  EXPECT_EQ(clock.Now(kNoon, 0.0), kNoon);
}

}  // namespace

/*
 * Checks calendar arithmetic, strict ISO parsing and the settable LocalClock, including both ends
 * of the supported range. DateTime values are mostly compared through ToIso, which makes a failure
 * readable. The clock tests set LocalClock, drive it with World frames and read it through
 * DateTime::Now. They must return it to system time at the end, since the setting is static and
 * would reach later tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/core/World.h"

// The February rows cover the leap rule: 2028 has a 29th, 2027 does not, and 2100 does not either,
// being divisible by 100 but not by 400.
TEST(DateTimeTest, DayArithmeticAcrossMonthsYearsAndLeapDays) {
  struct Case {
    DateTime from;
    double seconds;
    DateTime expected;
  } cases[] = {
      {{2026, 12, 31, 23, 59, 59}, 1, {2027, 1, 1, 0, 0, 0}},
      {{2028, 2, 28, 12, 0, 0}, 86400, {2028, 2, 29, 12, 0, 0}},
      {{2027, 2, 28, 12, 0, 0}, 86400, {2027, 3, 1, 12, 0, 0}},
      {{2100, 2, 28, 0, 0, 0}, 86400, {2100, 3, 1, 0, 0, 0}},
      {{1, 1, 1, 0, 0, 0}, 0, {1, 1, 1, 0, 0, 0}},
      {{2026, 3, 1, 0, 0, 0}, -1, {2026, 2, 28, 23, 59, 59}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.from.AddSeconds(c.seconds).ToIso(), c.expected.ToIso()) << c.from.ToIso() << " + " << c.seconds;
    // Going to milliseconds and back must lose nothing at whole seconds.
    EXPECT_EQ(DateTime::FromMilliseconds(c.from.ToMilliseconds()).ToIso(), c.from.ToIso());
  }
  // Milliseconds count from the first instant of year 1, not from 1970.
  EXPECT_EQ(DateTime::MinValue().ToMilliseconds(), 0);
  EXPECT_EQ((DateTime{2026, 12, 23}).DayOfWeek(), 3);  // a Wednesday
  EXPECT_EQ((DateTime{2024, 12, 31}).DayOfYear(), 366);
}

TEST(DateTimeTest, IsoParsingIsStrict) {
  EXPECT_EQ(DateTime::ParseIso("2026-12-23T10:00:00")->ToIso(), "2026-12-23T10:00:00");
  EXPECT_EQ(DateTime::ParseIso("2026-12-23T10:05")->ToIso(), "2026-12-23T10:05:00");
  // In order: missing zero padding, a day February lacks, a space instead of T, hour 24, a zone
  // suffix, an empty text and a plain word.
  for (const char* bad : {"2026-1-2T3:4:5", "2026-02-30T00:00:00", "2026-12-23 10:00:00", "2026-12-23T24:00:00",
                          "2026-12-23T10:00:00Z", "", "tomorrow"})
    EXPECT_FALSE(DateTime::ParseIso(bad).has_value()) << bad;
}

TEST(DateTimeTest, LocalClockRunsOnWithRealTimeOnly) {
  World::Reset();
  LocalClock::Set({2026, 12, 23, 10, 0, 0});
  World::Get().Time().timeScale = 0.f;  // the pause page stops game time, not the calendar
  // 120 frames of 0.5 s make 60 s, hence one minute later.
  for (int i = 0; i < 120; ++i) World::Get().Frame(0.5);
  EXPECT_EQ(DateTime::Now().ToIso(), "2026-12-23T10:01:00");
  World::Reset();
  LocalClock::UseSystemTime();
}

// Nothing past the last second of the year 9999: a five-digit year would not read back.
TEST(DateTimeTest, TheClockStopsAtTheEndOfTheYear9999) {
  const DateTime end = DateTime::MaxValue();
  EXPECT_EQ(end.ToIso(), "9999-12-31T23:59:59");
  EXPECT_EQ(DateTime({9999, 12, 31, 23, 59, 0}).AddSeconds(3600).ToIso(), end.ToIso());
  EXPECT_EQ(end.AddDays(400).ToIso(), end.ToIso());
  // A double this large does not fit a 64-bit integer, and converting it would be undefined, so
  // the limit has to apply before the conversion.
  EXPECT_EQ(end.AddSeconds(1e300).ToIso(), end.ToIso()) << "no overflow";
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1e300).ToIso(), "0001-01-01T00:00:00");
  // A NaN compares false with both limits, so range checks alone would not catch it.
  EXPECT_EQ(end.AddSeconds(std::nan("")).ToIso(), end.ToIso()) << "a NaN moves nothing";
  EXPECT_EQ(DateTime::FromMilliseconds(INT64_MAX).ToIso(), end.ToIso());

  World::Reset();
  LocalClock::Set(*DateTime::ParseIso("9999-12-31T23:59:00"));
  // 300 s are offered but only 59 s remain.
  for (int i = 0; i < 10; ++i) World::Get().Frame(30.0);
  EXPECT_EQ(DateTime::Now().ToIso(), end.ToIso());
  LocalClock::Advance(1e308);
  EXPECT_EQ(DateTime::Now().ToIso(), end.ToIso());
  World::Reset();
  LocalClock::UseSystemTime();
}

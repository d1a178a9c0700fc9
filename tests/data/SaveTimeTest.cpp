/*
 * Pins the text form in which moments are saved: month/day/year and a 12-hour clock with AM or PM.
 * Format and Parse must mirror each other exactly, and Parse returns an empty result for text
 * outside the form instead of guessing.
 */
#include "data/SaveTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TimeCase {
  DateTime time;
  const char* text;
};

class SaveTimeFormTest : public testing::TestWithParam<TimeCase> {};

// Formats, parses and formats again, so a mistake made alike in both directions is still caught by
// the fixed text.
TEST_P(SaveTimeFormTest, WrittenAndReadInTheSameForm) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(SaveTime::Format(c.time), c.text);
  const auto parsed = SaveTime::Parse(c.text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, c.time);
  EXPECT_EQ(SaveTime::Format(*parsed), c.text);
}

// Month, day and hour have no leading zero, while minutes and seconds have two digits and the year
// four. Hour 0 is written as 12 AM, hour 12 as 12 PM and hour 13 as 1 PM.
INSTANTIATE_TEST_SUITE_P(Times, SaveTimeFormTest,
                         testing::Values(TimeCase{DateTime::MinValue(), "1/1/0001 12:00:00 AM"},
                                         TimeCase{{2026, 12, 23, 0, 0, 0}, "12/23/2026 12:00:00 AM"},
                                         TimeCase{{2026, 12, 23, 0, 59, 59}, "12/23/2026 12:59:59 AM"},
                                         TimeCase{{2026, 1, 2, 1, 5, 9}, "1/2/2026 1:05:09 AM"},
                                         TimeCase{{2026, 7, 4, 11, 59, 59}, "7/4/2026 11:59:59 AM"},
                                         TimeCase{{2026, 7, 4, 12, 0, 0}, "7/4/2026 12:00:00 PM"},
                                         TimeCase{{2026, 7, 4, 13, 0, 0}, "7/4/2026 1:00:00 PM"},
                                         TimeCase{{2028, 2, 29, 23, 59, 59}, "2/29/2028 11:59:59 PM"},
                                         TimeCase{{9999, 12, 31, 23, 59, 59}, "12/31/9999 11:59:59 PM"}));

TEST(SaveTimeTest, MillisecondsAreDropped) {
  EXPECT_EQ(SaveTime::Format({2026, 3, 1, 10, 0, 0, 999}), "3/1/2026 10:00:00 AM");
}

// The whole text must match: a space at either end, a lower-case "am" or a one-digit minute is
// refused. Numbers must also name a real moment, so 2/29 fails in 2027, which is no leap year, and
// the hour runs from 1 to 12.
TEST(SaveTimeTest, TextsNotOfTheFormOrImpossibleMomentsAreRefused) {
  for (const char* text : {"", "1/1/0001", "1/1/0001 12:00:00", "1/1/0001 12:00:00 am", "1/1/0001 12:00:00 AM ",
                           " 1/1/0001 12:00:00 AM", "1/1/1 12:00:00 AM", "01/001/2026 1:00:00 AM",
                           "13/1/2026 1:00:00 AM", "0/1/2026 1:00:00 AM", "2/30/2026 1:00:00 AM",
                           "2/29/2027 1:00:00 AM", "1/1/0000 1:00:00 AM", "1/1/2026 0:00:00 AM",
                           "1/1/2026 13:00:00 PM", "1/1/2026 1:60:00 AM", "1/1/2026 1:00:60 AM", "1/1/2026 1:0:00 AM",
                           "1/1/2026 1:00:00 XM", "2026-01-01T10:00:00", "1-1-2026 1:00:00 AM"}) {
    EXPECT_FALSE(SaveTime::Parse(text)) << '"' << text << '"';
  }
}

}  // namespace

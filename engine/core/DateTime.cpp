/*
 * Converts between calendar fields and a count of milliseconds since 0001-01-01, and runs a local
 * clock on top of that count. Arithmetic on dates goes through the count: ToMilliseconds, add,
 * then FromMilliseconds, which clamps to the supported range. LocalClock keeps one shared base
 * moment plus elapsed seconds; it reads the system time once, on first use, unless Set came
 * earlier, and afterwards moves only through Advance.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <ctime>

namespace {
constexpr int64_t kMsPerDay = 86400000LL;

// Days from 0001-01-01 to the given date (the civil-from-days algorithm, shifted to year 1).
int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so a leap day comes last and shifts no later month; January and
  // February belong to the year before.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day within the March-based year: 1 March gives 0 and 1 January gives 306, which is why 306 is
  // subtracted below.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // days since 0000-03-01 shifted so that 0001-01-01 is 0
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections take out leap days before dividing by 365. On the last day of an era, 146096
  // becomes 145999 and gives year 399; undivided by them it would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

const int64_t kEpochOffset = DaysFromCivil(1, 1, 1);
}  // namespace

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool DateTime::IsValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
         hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
         millisecond < 1000;
}

// Fields are not checked here, so callers pass a valid date.
int64_t DateTime::ToMilliseconds() const {
  const int64_t days = DaysFromCivil(year, month, day) - kEpochOffset;
  return days * kMsPerDay + ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
}

DateTime DateTime::FromMilliseconds(int64_t ms) {
  static const int64_t kMaxMs = MaxValue().ToMilliseconds();
  // Moments before year 1 become its first millisecond, and late ones the maximum, so the result
  // stays within the calendar.
  if (ms < 0) ms = 0;
  if (ms > kMaxMs) ms = kMaxMs;
  int64_t days = ms / kMsPerDay;
  int64_t rest = ms % kMsPerDay;
  DateTime t;
  CivilFromDays(days + kEpochOffset, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600000);
  t.minute = static_cast<int>(rest / 60000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.millisecond = static_cast<int>(rest % 1000);
  return t;
}

DateTime DateTime::AddSeconds(double seconds) const {
  // Beyond ten thousand years either way the result is the clock's end anyway; the bound keeps
  // the sum from overflowing (and a NaN from becoming a moment).
  constexpr double kBoundMs = 4e14;
  double ms = seconds * 1000.0;
  if (std::isnan(ms)) ms = 0.0;
  ms = std::clamp(ms, -kBoundMs, kBoundMs);
  // Rounds to the nearest millisecond: 1.0006 seconds adds 1001.
  return FromMilliseconds(ToMilliseconds() + static_cast<int64_t>(std::llround(ms)));
}

// Counts from 1: 1 March of a leap year is 31 + 29 + 1 = 61.
int DateTime::DayOfYear() const { return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1; }

int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  const int64_t days = DaysFromCivil(year, month, day) - kEpochOffset;
  // Sunday is 0: day 0, a Monday, gives 1, and day 6 gives 0.
  return static_cast<int>((days + 1) % 7);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  // Exactly "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS".
  static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
  // This check also keeps the index below inside kShape; the short form matches its first 16
  // characters.
  if (text.size() != 16 && text.size() != 19) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto num = [&](size_t at, size_t len) {
    int v = 0;
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  DateTime t;
  t.year = num(0, 4);
  t.month = num(5, 2);
  t.day = num(8, 2);
  t.hour = num(11, 2);
  t.minute = num(14, 2);
  t.second = text.size() == 19 ? num(17, 2) : 0;
  // The shape alone would let 2023-02-30 or hour 24 through.
  if (!t.IsValid()) return std::nullopt;
  return t;
}

std::string DateTime::ToIso() const {
  char buf[32];
  // Milliseconds are dropped, so a round trip through ParseIso loses them.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

DateTime DateTime::Now() { return LocalClock::Now(); }

DateTime LocalClock::SystemLocalNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t tt = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&tt, &local);
  DateTime t;
  // std::tm counts years from 1900 and months from 0.
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  // Taken from the same reading as the seconds, so the two can't straddle a tick.
  t.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return t;
}

void LocalClock::UseSystemTime() { Set(SystemLocalNow()); }

void LocalClock::Set(const DateTime& now) {
  baseMs = now.ToMilliseconds();
  // Time advanced so far belongs to the old base and must not be added to the new one.
  elapsed = 0.0;
  initialised = true;
}

DateTime LocalClock::Now() {
  if (!initialised) UseSystemTime();
  // The clock stops at DateTime::MaxValue() however long the game runs.
  const double ms = std::min(elapsed * 1000.0, 4e14);
  return DateTime::FromMilliseconds(baseMs + static_cast<int64_t>(ms));
}

void LocalClock::Advance(double unscaledSeconds) {
  if (!initialised) UseSystemTime();
  // Zero, negative, NaN and infinite steps are ignored, so the clock never runs backwards here;
  // the cap in seconds matches the 4e14 milliseconds in Now.
  if (unscaledSeconds > 0 && std::isfinite(unscaledSeconds)) elapsed = std::min(elapsed + unscaledSeconds, 4e11);
}

#pragma once
// Local calendar time of the player's device, to the millisecond. The meta game counts
// calendar days (daily reward) and seconds (heart refill, free spin) of this clock.
// The clock itself (`LocalClock`) starts from the system's local time or from a moment
// given on the command line, and then runs on with the game's unscaled time, so a
// headless run on a virtual clock sees days pass exactly as a player would.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
  int year = 1;  // 1..9999
  int month = 1;  // 1..12
  int day = 1;  // 1..31
  int hour = 0;  // 0..23
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  // Milliseconds since 0001-01-01 00:00:00 (proleptic Gregorian calendar). FromMilliseconds
  // keeps to MinValue()..MaxValue().
  int64_t ToMilliseconds() const;
  static DateTime FromMilliseconds(int64_t ms);
  int64_t ToSeconds() const { return ToMilliseconds() / 1000; }

  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(int days) const { return AddSeconds(days * 86400.0); }
  DateTime Date() const { return {year, month, day, 0, 0, 0, 0}; }
  int DayOfYear() const;
  int DayOfWeek() const;  // 0 = Sunday
  // Seconds from `earlier` to this moment (negative when this is earlier).
  double SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(ToMilliseconds() - earlier.ToMilliseconds()) / 1000.0;
  }
  bool IsValid() const;

  auto operator<=>(const DateTime& o) const { return ToMilliseconds() <=> o.ToMilliseconds(); }
  bool operator==(const DateTime& o) const { return ToMilliseconds() == o.ToMilliseconds(); }

  static constexpr DateTime MinValue() { return {}; }
  // The latest moment the clock shows; every later one is this (a year has four digits).
  static constexpr DateTime MaxValue() { return {9999, 12, 31, 23, 59, 59, 0}; }
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  // ISO form "2026-12-23T10:00:00" (seconds optional); nothing when malformed or out of range.
  static std::optional<DateTime> ParseIso(std::string_view text);
  std::string ToIso() const;

  // The device's current local time (the local clock below).
  static DateTime Now();
};

// The clock that `DateTime::Now()` reads. The engine advances it with unscaled frame time;
// tests and the command line may set it.
class LocalClock {
 public:
  // Starts from the system's local time (the default on first use).
  static void UseSystemTime();
  // Sets the moment the clock shows now; it runs on from there with the game.
  static void Set(const DateTime& now);
  static DateTime Now();
  // Called by the engine once per frame with the unscaled frame time.
  static void Advance(double unscaledSeconds);

 private:
  static DateTime SystemLocalNow();
  static inline bool initialised = false;
  static inline int64_t baseMs = 0;
  static inline double elapsed = 0.0;
};

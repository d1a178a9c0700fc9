#pragma once
// The seven-day reward calendar: which day was claimed last and when. Missing days never
// reset the calendar; each claim takes the day after the one claimed last.
#include <cstdint>
#include <string>

#include "data/SaveTime.h"
#include "engine/core/DateTime.h"

class DailyRewardSave {
 public:
  static constexpr int kLastDay = 6;  // days are 0..6

  std::string TimeLastGeTReward = SaveTime::kNever;
  // The day claimed last; 6 in a new record so that the first claim is day 0.
  int32_t IndexReward = kLastDay;

  // The stored claim time; "never" when the text cannot be read (an error is logged).
  DateTime LastTimeDate() const;
  // A reward may be claimed once per calendar day of the local clock.
  bool GetRewardToDay() const { return GetRewardToDay(DateTime::Now()); }
  bool GetRewardToDay(const DateTime& now) const;
  void GetReward(int index) { GetReward(index, DateTime::Now()); }
  void GetReward(int index, const DateTime& now);
  // The day the next claim gives: the one after IndexReward, wrapping from 6 to 0. A day
  // outside 0..6 (never written by the game) restarts the calendar at 0 rather than
  // pointing past the seven tiles.
  int GetIndexRewardNext() const;

  bool operator==(const DailyRewardSave&) const = default;
};

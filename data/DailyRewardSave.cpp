/*
 * Works out from the stored claim time and day whether a reward is due and which day comes next.
 */
#include "data/DailyRewardSave.h"

#include "engine/core/Log.h"

DateTime DailyRewardSave::LastTimeDate() const {
  if (auto parsed = SaveTime::Parse(TimeLastGeTReward)) return *parsed;
  Log::ErrorF("Daily reward: unreadable claim time \"{}\"; counted as never claimed", TimeLastGeTReward);
  return DateTime::MinValue();
}

// Compares dates, not elapsed hours: a claim at 23:59 allows another at 00:01.
bool DailyRewardSave::GetRewardToDay(const DateTime& now) const { return LastTimeDate().Date() < now.Date(); }

void DailyRewardSave::GetReward(int index, const DateTime& now) {
  IndexReward = index;
  TimeLastGeTReward = SaveTime::Format(now);
}

int DailyRewardSave::GetIndexRewardNext() const {
  // Day 5 gives 6, and day 6 gives 0.
  if (IndexReward < 0 || IndexReward >= kLastDay) return 0;
  return IndexReward + 1;
}

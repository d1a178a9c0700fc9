/*
 * Works out from the stored text whether the wheel's free spin is due.
 */
#include "data/SpinSave.h"

#include "engine/core/Log.h"

DateTime SpinSave::LastTimeFree() const {
  if (auto parsed = SaveTime::Parse(LasTimeSpineFree)) return *parsed;
  Log::ErrorF("Lucky spin: unreadable free-spin time \"{}\"; counted as never used", LasTimeSpineFree);
  return DateTime::MinValue();
}

// The boundary is included: a spin at 12:00:00 allows the next from 12:15:00 on.
bool SpinSave::HasFreeSpine(const DateTime& now) const {
  return LastTimeFree().AddSeconds(SECOND_COUNTDOWN) <= now;
}

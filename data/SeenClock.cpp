#include "data/SeenClock.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

bool SeenClock::PullBackFromFuture(std::string& stamp, const DateTime& stamped, const DateTime& now,
                                   std::string_view what) {
  if (!(stamped > now)) return false;
  Log::WarningF("{} \"{}\" is later than now; counted as made now", what, stamp);
  stamp = SaveTime::Format(now);
  return true;
}

DateTime SeenClock::Latest() const { return SaveTime::Parse(TimeSeenLatest).value_or(DateTime::MinValue()); }

DateTime SeenClock::Now() { return Now(DateTime::Now(), World::Get().Time().unscaledTime); }

DateTime SeenClock::Now(const DateTime& device, double runSeconds) {
  // A new run (or a running time that went back: another world), or a stored text that is
  // no longer the one this run wrote (the record was replaced): start from what is stored.
  if (!anchor || runSeconds < anchor->run || !lastSeen || SaveTime::Format(*lastSeen) != TimeSeenLatest)
    anchor = Anchor{Latest(), runSeconds};
  DateTime seen = anchor->seen.AddSeconds(runSeconds - anchor->run);
  if (device > seen) {
    seen = device;
    anchor = Anchor{device, runSeconds};
  }
  lastSeen = seen;
  TimeSeenLatest = SaveTime::Format(seen);
  return seen;
}

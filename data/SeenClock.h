#pragma once
// The time the daily calendar and the free spin count by. It never goes back: a device
// clock earlier than the latest time the game has seen counts as that latest time, and the
// game's time runs on from there with the time the game itself has been running. So
//   - turning the clock back (before a claim or a spin, or between two) gives nothing: the
//     claim and the spin are stamped with the latest time seen, not the earlier clock, and a
//     new day or the end of a cooldown comes only once that much time has really passed;
//   - turning the clock forward gives at most what waiting that long would: the game's time
//     jumps with it and stays there (turning it back to the real time afterwards does not
//     undo the jump, so the next claim waits for the real clock to pass it).
// The latest time seen is saved with the player record ("TimeSeenLatest"), so this holds
// across restarts too. A new record has seen nothing yet.
#include <optional>
#include <string>
#include <string_view>

#include "data/SaveTime.h"
#include "engine/core/DateTime.h"

class SeenClock {
 public:
  std::string TimeSeenLatest = SaveTime::kNever;

  // The game's time now (the device clock and the game's running time of this world).
  // Advances TimeSeenLatest.
  DateTime Now();
  // The same with both readings given: `device` the local clock, `runSeconds` a clock of
  // the game's running time that only moves forward within one run.
  DateTime Now(const DateTime& device, double runSeconds);
  // The latest time seen ("never" when the stored text cannot be read).
  DateTime Latest() const;

  // A stamp later than `now` (an older record whose clock was later turned back, or an
  // edited one) is set to `now`, with a warning naming `what`: what waits on it then waits
  // once from now rather than until that date comes round. True when it was moved.
  static bool PullBackFromFuture(std::string& stamp, const DateTime& stamped, const DateTime& now,
                                 std::string_view what);

  // Compares the stored field only.
  bool operator==(const SeenClock& other) const { return TimeSeenLatest == other.TimeSeenLatest; }

 private:
  struct Anchor {
    DateTime seen;
    double run = 0;
  };
  // The game's time at a moment of the game's running time: the time that passed since then
  // is real play time and counts even while the device clock is behind. Kept as one anchor
  // rather than summed reading by reading, so no rounding builds up.
  std::optional<Anchor> anchor;
  // The exact time of the last reading (the stored text has whole seconds only).
  std::optional<DateTime> lastSeen;
};

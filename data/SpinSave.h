#pragma once
// The free spin of the lucky wheel: one every SECOND_COUNTDOWN seconds, and the count of
// spins that decides the wheel's fixed prizes.
#include <cstdint>
#include <string>

#include "data/SaveTime.h"
#include "engine/core/DateTime.h"

class SpinSave {
 public:
  static constexpr int SECOND_COUNTDOWN = 900;

  std::string LasTimeSpineFree = SaveTime::kNever;
  int32_t amountWheel = 0;

  // The stored time of the last free spin; "never" when the text cannot be read (an error
  // is logged).
  DateTime LastTimeFree() const;
  bool HasFreeSpine() const { return HasFreeSpine(DateTime::Now()); }
  bool HasFreeSpine(const DateTime& now) const;

  bool operator==(const SpinSave&) const = default;
};

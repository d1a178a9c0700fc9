#pragma once
// The date-time text of saved records: "M/D/YYYY h:mm:ss AM" (month and day without leading
// zeros, a four-digit year, 12-hour clock). Both directions live here so that what is
// written is always what is read.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

class SaveTime {
 public:
  // The earliest time; stands for "never" in a fresh record.
  static constexpr const char* kNever = "1/1/0001 12:00:00 AM";

  // Milliseconds are dropped.
  static std::string Format(const DateTime& time);
  // Nothing when the text is not exactly of the form above or names an impossible moment.
  static std::optional<DateTime> Parse(std::string_view text);
};

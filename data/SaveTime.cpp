/*
 * Turns a DateTime into the saved date-time text and back. Parse moves one cursor through the text
 * from left to right: ReadNumber and Expect each step past what they accept, so the order of the
 * calls is the grammar, and the first mismatch ends the parse with nothing.
 */
#include "data/SaveTime.h"

#include <fmt/format.h>

namespace {

// Reads between `minDigits` and `maxDigits` decimal digits at `pos`.
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& out) {
  int digits = 0;
  int value = 0;
  while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  // Set even when too few digits were found, so the result counts only if the return value is
  // true.
  out = value;
  return digits >= minDigits;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::string SaveTime::Format(const DateTime& time) {
  // Midnight and noon both leave remainder 0 and are written as 12: hour 0 gives 12 AM, hour 13
  // gives 1 PM.
  int hour12 = time.hour % 12;
  if (hour12 == 0) hour12 = 12;
  return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", time.month, time.day, time.year, hour12, time.minute,
                     time.second, time.hour < 12 ? "AM" : "PM");
}

std::optional<DateTime> SaveTime::Parse(std::string_view text) {
  DateTime t;
  size_t pos = 0;
  int hour12 = 0;
  if (!ReadNumber(text, pos, 1, 2, t.month) || !Expect(text, pos, '/')) return std::nullopt;
  if (!ReadNumber(text, pos, 1, 2, t.day) || !Expect(text, pos, '/')) return std::nullopt;
  if (!ReadNumber(text, pos, 4, 4, t.year) || !Expect(text, pos, ' ')) return std::nullopt;
  if (!ReadNumber(text, pos, 1, 2, hour12) || !Expect(text, pos, ':')) return std::nullopt;
  if (!ReadNumber(text, pos, 2, 2, t.minute) || !Expect(text, pos, ':')) return std::nullopt;
  if (!ReadNumber(text, pos, 2, 2, t.second) || !Expect(text, pos, ' ')) return std::nullopt;
  // The marker is all of the remaining text, so anything after AM or PM makes the parse fail.
  const std::string_view marker = text.substr(pos);
  if (marker != "AM" && marker != "PM") return std::nullopt;
  if (hour12 < 1 || hour12 > 12 || t.minute > 59 || t.second > 59) return std::nullopt;
  // 12 counts as 0 before the half day is added: 12 AM gives 0, 12 PM gives 12, 11 PM gives 23.
  t.hour = hour12 % 12 + (marker == "PM" ? 12 : 0);
  if (!t.IsValid()) return std::nullopt;
  return t;
}

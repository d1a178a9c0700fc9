#pragma once
// UTF-8 walking for text that comes from content, saved data and the keyboard: broken
// sequences decode as U+FFFD one byte at a time, so a bad string never stops the text.
#include <cstddef>
#include <string>
#include <string_view>

class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  // Decodes the code point at `pos` and moves `pos` past it (at least one byte).
  static char32_t Next(std::string_view text, size_t& pos);
  static void Append(std::string& out, char32_t codePoint);
  // Byte offset of the start of the code point before `pos` (0 at the start).
  static size_t PreviousBoundary(std::string_view text, size_t pos);
  static size_t CountCodePoints(std::string_view text);
  // Combining marks and vowel signs that belong to the character before them: text is never
  // broken in front of one.
  static bool IsCombining(char32_t c);
};

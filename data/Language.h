#pragma once
// Interface languages. The value is saved with the settings; the name selects the
// translation table.
#include <cstdint>

enum class Language : int32_t {
  ENGLISH = 0,
  VIETNAMESE = 1,
  KOREA = 2,
  CHINESE = 3,
  INDIA = 4,
  GERMAN = 5,
  HINDI = 6,
  ITALIAN = 7,
  JAPANESE = 8,
};

inline constexpr int kLanguageCount = 9;

// "ENGLISH", "VIETNAMESE", ...; nullptr outside the nine.
const char* LanguageName(Language language);

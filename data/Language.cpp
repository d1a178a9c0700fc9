/*
 * Names a language from a table indexed by the enum's value, so both must keep the same order.
 */
#include "data/Language.h"

const char* LanguageName(Language language) {
  static constexpr const char* names[kLanguageCount] = {
      "ENGLISH", "VIETNAMESE", "KOREA", "CHINESE", "INDIA", "GERMAN", "HINDI", "ITALIAN", "JAPANESE",
  };
  const int index = static_cast<int>(language);
  return index >= 0 && index < kLanguageCount ? names[index] : nullptr;
}

/*
 * Finds a theme's sounds by a linear search in list order, and lists authoring mistakes as text
 * lines without changing the data.
 */
#include "sound/SoundThemeData.h"

#include <fmt/format.h>

#include <string>

const SoundTheme* SoundThemeData::GetMusicTheme(::Theme theme) const {
  for (const SoundTheme& entry : lstSoundTheme)
    if (entry.theme == theme) return &entry;
  return nullptr;
}

std::vector<std::string> SoundThemeData::Check() const {
  std::vector<std::string> problems;
  for (size_t i = 0; i < lstSoundTheme.size(); ++i) {
    const SoundTheme& entry = lstSoundTheme[i];
    // The lookup returns the first match, so comparing addresses finds repeats: with one theme at
    // 0 and 2, entry 2 gets entry 0 back and is reported.
    if (GetMusicTheme(entry.theme) != &entry)
      problems.push_back(fmt::format("lstSoundTheme/{}: theme {} is listed again; only its first entry is used", i,
                                     ThemeName(entry.theme)));
    if (entry.music.empty())
      problems.push_back(fmt::format("lstSoundTheme/{}: theme {} has no music", i, ThemeName(entry.theme)));
  }
  for (int t = 0; t < kThemeCount; ++t)
    if (!GetMusicTheme(static_cast<::Theme>(t)))
      problems.push_back(fmt::format("lstSoundTheme: theme {} has no entry", ThemeName(static_cast<::Theme>(t))));
  return problems;
}

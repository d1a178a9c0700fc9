#pragma once
// The music and ambient sounds of every level theme, authored with the sound manager.
#include <vector>

#include "core/Theme.h"
#include "sound/SoundTheme.h"

class SoundThemeData {
 public:
  std::vector<SoundTheme> lstSoundTheme;

  const std::vector<SoundTheme>& LstSoundTheme() const { return lstSoundTheme; }

  // The first entry for `theme`, or nullptr when the theme has none (it then plays no
  // music and no ambient sounds).
  const SoundTheme* GetMusicTheme(::Theme theme) const;

  // Problems a content author should hear about: a theme listed twice (only the first entry
  // is ever used), a theme with no entry, an entry without music. One line each.
  std::vector<std::string> Check() const;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("lstSoundTheme", &SoundThemeData::lstSoundTheme);
  }
};

#pragma once
// What one level theme sounds like: its music loop and the ambient sounds dropped in at
// random while one of its levels is played. Clips are sound names of content/audio/.
//
//   { "theme": "Deep_Forest", "music": "music_deepforest",
//     "lstSound": [ "amb_forest_owl", "amb_forest_leaves" ] }
#include <random>
#include <string>
#include <vector>

#include "core/Theme.h"

class SoundTheme {
 public:
  ::Theme theme = ::Theme::GrassField;
  std::string music;
  std::vector<std::string> lstSound;

  ::Theme Theme() const { return theme; }
  const std::string& Music() const { return music; }

  // One of the ambient sounds, each equally likely; empty when the theme has none.
  const std::string& GetRandomSoundTheme() const;
  const std::string& GetRandomSoundTheme(std::mt19937& random) const;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("theme", &SoundTheme::theme);
    f.Add("music", &SoundTheme::music);
    f.Add("lstSound", &SoundTheme::lstSound);
  }

  bool operator==(const SoundTheme&) const = default;
};

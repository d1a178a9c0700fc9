#pragma once
// The player's settings, saved with the record and changed directly by the settings and
// pause pages.
#include "data/Language.h"

class SettingSave {
 public:
  // Fresh settings: everything on, the interface in the device's language when the game
  // speaks it (Vietnamese), English otherwise.
  SettingSave();
  explicit SettingSave(::Language language) : Language(language) {}

  bool OnMusic = true;
  bool OnSound = true;
  bool OnVibration = true;
  ::Language Language = ::Language::ENGLISH;

  // The language a fresh record starts with on this device.
  static ::Language SystemDefaultLanguage();

  bool operator==(const SettingSave&) const = default;
};

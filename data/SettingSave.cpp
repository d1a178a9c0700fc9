/*
 * Picks the starting language by comparing the platform's language name with one exact string.
 */
#include "data/SettingSave.h"

#include "engine/platform/Platform.h"

SettingSave::SettingSave() : Language(SystemDefaultLanguage()) {}

::Language SettingSave::SystemDefaultLanguage() {
  return Platform::SystemLanguage() == "Vietnamese" ? ::Language::VIETNAMESE : ::Language::ENGLISH;
}

#include "sound/SoundTheme.h"

namespace {
const std::string kNoSound;

std::mt19937& SharedRandom() {
  // Fixed seed: a headless run hears the same ambience every time.
  static std::mt19937 random(20240611u);
  return random;
}
}  // namespace

const std::string& SoundTheme::GetRandomSoundTheme() const { return GetRandomSoundTheme(SharedRandom()); }

const std::string& SoundTheme::GetRandomSoundTheme(std::mt19937& random) const {
  if (lstSound.empty()) return kNoSound;
  std::uniform_int_distribution<size_t> pick(0, lstSound.size() - 1);
  return lstSound[pick(random)];
}

#pragma once
// Names one sound started by the AudioSystem. Voices are pooled: once the sound has ended
// its voice plays other sounds, and the old handle simply reads "not playing" (stopping it
// does nothing) instead of reaching the new sound.
#include <cstdint>

struct AudioHandle {
  static constexpr uint32_t kMusicVoice = 0xFFFFFFFFu;  // the tune on the music channel
  uint32_t voice = 0;  // 1-based; 0 is "no sound"
  uint32_t generation = 0;
  explicit operator bool() const { return voice != 0; }
  bool operator==(const AudioHandle&) const = default;
};

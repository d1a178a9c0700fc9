#pragma once
// The sound of one switch or device: a clip played once or looped through the sound
// manager's pooled players, which apply the player's sound setting. Keeps the handle of
// what it started so that it can stop its own sound and nobody else's.
#include <string>

#include "engine/core/Object.h"

class AudioRecycle;

class DeviceSound {
 public:
  // Starts `clip` (nothing for an empty clip, while sound is off, or without a sound
  // manager); a sound of this owner still playing is stopped first.
  void Play(const std::string& clip, bool loop = false);
  // Stops the sound this owner started, if it is still playing.
  void Stop();
  bool IsPlaying() const;
  // A one-shot that nobody needs to stop (a click, a thud).
  static void PlayOnce(const std::string& clip);

 private:
  Ref<AudioRecycle> player;
  std::string playing;
};

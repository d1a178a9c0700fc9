#include "mechanisms/DeviceSound.h"

#include "engine/core/World.h"
#include "sound/AudioRecycle.h"
#include "sound/SoundManager.h"

namespace {
// A level opened without the sound manager (tests, level authoring) plays mute, without the
// warning a missing manager gives.
SoundManager* Sounds() { return ::FindObjectOfType<SoundManager>(); }
}  // namespace

void DeviceSound::Play(const std::string& clip, bool loop) {
  Stop();
  if (clip.empty()) return;
  SoundManager* sounds = Sounds();
  if (!sounds) return;
  player = sounds->PlaySound(clip, loop);
  playing = clip;
}

bool DeviceSound::IsPlaying() const {
  const AudioRecycle* p = player.Get();
  // A finished one-shot goes back to the pool and may be lent to someone else's sound.
  return p && !p->IsFree() && p->Clip() == playing;
}

void DeviceSound::Stop() {
  if (IsPlaying()) player.Get()->Stop();
  player = nullptr;
}

void DeviceSound::PlayOnce(const std::string& clip) {
  if (clip.empty()) return;
  if (SoundManager* sounds = Sounds()) sounds->PlaySound(clip, false);
}

#pragma once
// The game's way to the sound manager through the world's services: music for the level,
// one-shot sounds of level objects (by clip name) and of the counters (by sound tag name),
// interface sounds, the music switch and the level's ambient sounds. Until the sound manager
// has started, or once it is gone, every call is skipped silently, so a level plays mute
// rather than fail.
#include <string>

#include "core/ILevelAudio.h"
#include "engine/core/World.h"

class LevelAudio {
 public:
  using Music = ILevelAudio::Music;

  static ILevelAudio* Service() { return World::Get().Services().Get<ILevelAudio>(); }

  static void PlayMusic(Music music) {
    if (ILevelAudio* audio = Service()) audio->PlayMusic(music);
  }
  static void MusicOnOff(bool on) {
    if (ILevelAudio* audio = Service()) audio->MusicOnOff(on);
  }
  // An empty clip plays nothing.
  static void PlaySound(const std::string& clip) {
    if (clip.empty()) return;
    if (ILevelAudio* audio = Service()) audio->PlaySound(clip);
  }
  static void PlaySoundTag(const std::string& soundTag) {
    if (soundTag.empty()) return;
    if (ILevelAudio* audio = Service()) audio->PlaySoundTag(soundTag);
  }
  static void PlayUiSound(int soundType) {
    if (ILevelAudio* audio = Service()) audio->PlayUiSound(soundType);
  }
  static void PlayAmbient() {
    if (ILevelAudio* audio = Service()) audio->PlayAmbient();
  }
};

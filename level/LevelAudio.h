#pragma once
// The level's way to the sound manager: music for the level, one-shot sounds of level
// objects (by clip name) and of the counters (by sound tag name), the music switch and the
// level's ambient sounds. The sound manager fills these in when it starts; until then, or
// when it is gone, every call is skipped silently, so a level plays mute rather than fail.
//
// The sound settings (music on, sound on) are the sound manager's to apply, not the callers'.
#include <functional>
#include <string>

class LevelAudio {
 public:
  enum class Music { Theme, PkBoss };

  static inline std::function<void(Music music)> playMusic;
  static inline std::function<void(bool on)> musicOnOff;
  static inline std::function<void(const std::string& clip)> playSound;
  static inline std::function<void(const std::string& soundTag)> playSoundTag;
  static inline std::function<void()> playAmbient;

  static void PlayMusic(Music music) {
    if (playMusic) playMusic(music);
  }
  static void MusicOnOff(bool on) {
    if (musicOnOff) musicOnOff(on);
  }
  // An empty clip plays nothing.
  static void PlaySound(const std::string& clip) {
    if (playSound && !clip.empty()) playSound(clip);
  }
  static void PlaySoundTag(const std::string& soundTag) {
    if (playSoundTag && !soundTag.empty()) playSoundTag(soundTag);
  }
  static void PlayAmbient() {
    if (playAmbient) playAmbient();
  }
  static void ClearHooks() {
    playMusic = nullptr;
    musicOnOff = nullptr;
    playSound = nullptr;
    playSoundTag = nullptr;
    playAmbient = nullptr;
  }
};

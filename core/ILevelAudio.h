#pragma once
// What the game asks of the sound manager: level music, one-shot sounds by clip or by tag
// name, interface sounds, the music switch and the level's ambient sounds. Declared here so
// every folder can reach it; the sound manager provides it in the world's services (see
// LevelAudio for the calls that skip quietly while no sound manager is up).
//
// The sound settings (music on, sound on) are the sound manager's to apply, not the callers'.
#include <string>

class ILevelAudio {
 public:
  enum class Music { Theme, PkBoss };

  virtual void PlayMusic(Music music) = 0;
  virtual void MusicOnOff(bool on) = 0;
  // A level object's sound by its clip name.
  virtual void PlaySound(const std::string& clip) = 0;
  // An interface sound by its tag name ("GetCoin", "OnOpen").
  virtual void PlaySoundTag(const std::string& soundTag) = 0;
  // An interface sound by its tag number (0 OnClick, 1 OnBuy, 2 OnClaim, 3 OnOpen,
  // 4 GetCoin, 5 Win, 6 Loser), as buttons store it.
  virtual void PlayUiSound(int soundType) = 0;
  virtual void PlayAmbient() = 0;

 protected:
  ~ILevelAudio() = default;
};

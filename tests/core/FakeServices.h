#pragma once
// Stand-ins for the services the higher folders provide, for tests of the lower ones. Put one
// in the world's services with World::Get().Services().Provide<ILevelFlow>(&fake); World::Reset
// takes it out again.
#include <functional>
#include <string>
#include <vector>

#include "core/ILevelAudio.h"
#include "core/ILevelFlow.h"

namespace fakes {

// The level flow as the ball sees it: each call runs the matching function when it is set.
struct LevelFlow final : ILevelFlow {
  std::function<void()> comeBackCheckPoint;
  Transform* mapRoot = nullptr;
  Map* map = nullptr;
  ::Theme theme = ::Theme::GrassField;
  int lives = 0;
  int coins = 0;

  void ComeBackCheckPoint() override {
    if (comeBackCheckPoint) comeBackCheckPoint();
  }
  Transform* CurrentMapRoot() const override { return mapRoot; }
  Map* CurrentMap() const override { return map; }
  ::Theme PlayedTheme() const override { return theme; }
  void SubTrachtHeart(int amount) override { lives -= amount; }
  void AddCoinInGame(int amount) override { coins += amount; }
};

// The sound manager as its callers see it: every call is written down.
struct LevelAudio final : ILevelAudio {
  std::vector<bool> musicSwitch;
  std::vector<std::string> sounds;
  std::vector<int> uiSounds;

  void PlayMusic(Music) override {}
  void MusicOnOff(bool on) override { musicSwitch.push_back(on); }
  void PlaySound(const std::string& clip) override { sounds.push_back(clip); }
  void PlaySoundTag(const std::string& soundTag) override { sounds.push_back(soundTag); }
  void PlayUiSound(int soundType) override { uiSounds.push_back(soundType); }
  void PlayAmbient() override {}
};

}  // namespace fakes

#pragma once
// Helpers shared by the sound tests: a fresh world with the player's record, silent clips of
// known lengths made in code, a sound manager built the way its prefab builds it, and
// stepping the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/Map.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "level/GameManager.h"
#include "core/LevelAudio.h"
#include "sound/SoundManager.h"

namespace soundtest {

inline constexpr double kFrame = 1.0 / 60.0;

inline void Step(int frames = 1) {
  for (int i = 0; i < frames; ++i) World::Get().Frame(kFrame);
}
inline void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

// A clip of silence `seconds` long, registered under `name`.
inline void AddClip(const std::string& name, double seconds) {
  AudioClipLibrary::Add(std::make_shared<AudioClip>(name, std::vector<int16_t>(static_cast<size_t>(seconds * 44100), 0)));
}

inline const std::string& MusicClip() {
  static const std::string none;
  const AudioClip* clip = AudioSystem::Get().MusicClip();
  return clip ? clip->Name() : none;
}

class SoundFixture : public testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    PlayerPrefs::DeleteAll();
    Platform::SetSystemLanguageForTests("English");
    Time::SetTimeScale(1.f);
    for (const char* name : {"tune_home", "tune_boss", "tune_grass", "tune_forest"}) AddClip(name, 4.0);
    for (const char* name : {"ui_click", "ui_buy", "ui_claim", "ui_open", "ui_coin", "ui_win", "ui_lose"})
      AddClip(name, 0.5);
    AddClip("half", 0.5);
    AddClip("second", 1.0);
    AddClip("wind", 0.5);
    AddClip("birds", 0.5);
    data = GameObject::Create("Data")->AddComponent<DataManager>();
  }
  void TearDown() override {
    World::Reset();
    AudioClipLibrary::Clear();
    PlayerPrefs::DeleteAll();
    Platform::ResetForTests();
    Time::SetTimeScale(1.f);
  }

  SettingSave& Settings() { return data->PlayerData().SettingSave; }

  // The manager with its music channel, a player template and a themes table for two themes.
  SoundManager* MakeManager() {
    GameObject* root = GameObject::Create("SoundManager");
    auto* music = root->AddComponent<AudioSource>();
    music->music = true;
    music->loop = true;
    GameObject* sounds = GameObject::Create("Sounds", root->transform());
    GameObject* pref = GameObject::Create("AudioSoundPref", root->transform());
    pref->SetActive(false);
    pref->AddComponent<AudioSource>()->volume = 0.7f;
    auto* recycle = pref->AddComponent<AudioRecycle>();

    // Made inactive so every field is set before it wakes, as the loader does.
    root->SetActive(false);
    auto* m = root->AddComponent<SoundManager>();
    m->audioMusic = music;
    m->audioSound_Pref = recycle;
    m->posAudioSound = sounds->transform();
    m->music_Home = "tune_home";
    m->sound_PkBoss = "tune_boss";
    m->onClick = "ui_click";
    m->onBuy = "ui_buy";
    m->onClaim = "ui_claim";
    m->onOpen = "ui_open";
    m->getCoin = "ui_coin";
    m->sound_Win = "ui_win";
    m->sound_Loser = "ui_lose";
    SoundTheme grass;
    grass.theme = Theme::GrassField;
    grass.music = "tune_grass";
    grass.lstSound = {"wind", "birds"};
    SoundTheme forest;
    forest.theme = Theme::Deep_Forest;
    forest.music = "tune_forest";
    m->soundThemeData.lstSoundTheme = {grass, forest};
    root->SetActive(true);
    return m;
  }

  // The level flow with a map of `theme` in play (with a boss when asked).
  GameManager* MakeLevel(Theme theme, bool withBoss = false) {
    if (!flow) flow = GameObject::Create("Game")->AddComponent<GameManager>();
    GameObject* mapObject = GameObject::Create("Level");
    Map* map = mapObject->AddComponent<Map>();
    map->SetTheme(theme);
    if (withBoss) map->SetBoss(GameObject::Create("Boss", mapObject->transform()));
    flow->CurMap = map;
    return flow;
  }

  DataManager* data = nullptr;
  GameManager* flow = nullptr;
};

}  // namespace soundtest

#pragma once
// Plays the game's music and sound effects. Music: one channel, one tune at a time — the
// home tune, the boss-fight tune or the current level theme's loop. Effects: a pool of
// AudioRecycle players, grown to the largest number of sounds heard at once and reused.
// The player's two switches gate everything: with music off no tune starts (the channel
// still takes the tune, so switching music on later plays the right one); with sound off
// no effect starts at all.
//
// It lives on the managers object (content/prefabs/soundmanager.json) and, once it is the
// registered instance, provides the game's audio service (ILevelAudio, reached through LevelAudio
// and AudioButton) until it is destroyed.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "core/ILevelAudio.h"
#include "core/Singleton.h"
#include "data/SettingSave.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Transform.h"
#include "sound/AudioRecycle.h"
#include "sound/SoundTheme.h"
#include "sound/SoundThemeData.h"

class SoundManager : public Singleton<SoundManager> {
  RQ_COMPONENT(SoundManager)

 public:
  enum class MusicTag : int32_t { Home = 0, PkBoss = 1, Theme = 2 };
  enum class SoundTag : int32_t { OnClick = 0, OnBuy = 1, OnClaim = 2, OnOpen = 3, GetCoin = 4, Win = 5, Loser = 6 };

  // The music channel (an AudioSource with `music` on); made on this object when empty.
  Ref<AudioSource> audioMusic;
  std::string music_Home;
  std::string sound_Win;
  std::string sound_Loser;
  // The boss-fight tune.
  std::string sound_PkBoss;
  SoundThemeData soundThemeData;
  // Template of the pooled players (usually an inactive child); without one a plain player
  // (an AudioSource and an AudioRecycle) is made.
  Ref<AudioRecycle> audioSound_Pref;
  // Where new players go; this object when empty.
  Ref<Transform> posAudioSound;
  std::string onClick;
  std::string onBuy;
  std::string onClaim;
  std::string onOpen;
  std::string getCoin;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("audioMusic", &SoundManager::audioMusic);
    f.Add("music_Home", &SoundManager::music_Home);
    f.Add("sound_Win", &SoundManager::sound_Win);
    f.Add("sound_Loser", &SoundManager::sound_Loser);
    f.Add("sound_PkBoss", &SoundManager::sound_PkBoss);
    f.Add("soundThemeData", &SoundManager::soundThemeData);
    f.Add("audioSound_Pref", &SoundManager::audioSound_Pref);
    f.Add("posAudioSound", &SoundManager::posAudioSound);
    f.Add("onClick", &SoundManager::onClick);
    f.Add("onBuy", &SoundManager::onBuy);
    f.Add("onClaim", &SoundManager::onClaim);
    f.Add("onOpen", &SoundManager::onOpen);
    f.Add("getCoin", &SoundManager::getCoin);
  }

  // The player's settings; nullptr when there is no DataManager (every switch then reads
  // as on, like a fresh record). Static, so object sounds can follow the switches whether
  // or not a manager is around.
  static ::SettingSave* settingSave();
  static bool MusicIsOn();
  static bool SoundIsOn();

  // Starts (true) or stops (false) the music channel with its current tune, from the start.
  // The caller has already stored the switch.
  void MusicOnOff(bool On);
  // Puts the tag's tune on the channel and starts it when music is on. Theme: the tune of
  // the current level's theme, whose entry becomes CurSoundTheme (nothing when the theme
  // has no entry).
  void PlayMusic(MusicTag tag);
  // The tag's interface sound, once; a value outside the table plays nothing.
  void PlaySound(SoundTag soundType);
  // Plays `clip` on a free player and returns it (keep it only to stop a looped sound);
  // nullptr, and silence, when the clip is empty or sound is off.
  AudioRecycle* PlaySound(const std::string& clip, bool isLoop);
  // A free player: the head of the queue, or a new one.
  AudioRecycle* GetAudioRecycle();
  // A player puts itself back at the tail of the queue (AudioRecycle calls it).
  void Recycle(AudioRecycle* player);

  // The clip of an interface sound tag ("" outside the table).
  const std::string& ClipOf(SoundTag soundType) const;
  // "OnClick" ... "Loser" (the tag names content uses); nullopt for any other text.
  static std::optional<SoundTag> SoundTagByName(std::string_view name);

  std::deque<Ref<AudioRecycle>>& QueueSound() { return queueSound; }
  const std::deque<Ref<AudioRecycle>>& QueueSound() const { return queueSound; }
  const SoundTheme* CurSoundTheme() const { return curSoundTheme ? &*curSoundTheme : nullptr; }
  // Players made so far (free or busy).
  int PlayerCount() const { return playerCount; }

  void Init() override;
  void OnDestroy() override;

 private:
  AudioSource* Music();
  // The theme of the level being played; nullopt outside a level flow.
  std::optional<::Theme> CurrentTheme() const;
  // The manager's side of the game's audio calls, in the world's services while it lives.
  struct AudioService final : ILevelAudio {
    SoundManager* owner = nullptr;
    void PlayMusic(Music music) override;
    void MusicOnOff(bool on) override;
    void PlaySound(const std::string& clip) override;
    void PlaySoundTag(const std::string& soundTag) override;
    void PlayUiSound(int soundType) override;
    void PlayAmbient() override;
  };
  AudioService audioService;

  void ConnectHooks();
  void DisconnectHooks();

  std::deque<Ref<AudioRecycle>> queueSound;
  std::optional<SoundTheme> curSoundTheme;
  int playerCount = 0;
  bool hooksConnected = false;
};

RQ_ENUM_NAMES(SoundManager::MusicTag, {"Home", 0}, {"PkBoss", 1}, {"Theme", 2})
RQ_ENUM_NAMES(SoundManager::SoundTag, {"OnClick", 0}, {"OnBuy", 1}, {"OnClaim", 2}, {"OnOpen", 3}, {"GetCoin", 4},
              {"Win", 5}, {"Loser", 6})

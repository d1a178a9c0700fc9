/*
 * Plays music on one looping channel and effects on a pool of AudioRecycle players, both subject
 * to the player's settings. PlaySound takes a free player from queueSound or makes a new one, and
 * the player returns through Recycle when its sound is over. Init offers the manager to the level
 * as the ILevelAudio service, and OnDestroy withdraws it.
 */
#include "sound/SoundManager.h"

#include "data/DataManager.h"
#include "data/Map.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "core/ILevelFlow.h"
#include "sound/SupportSoundInGame.h"

RQ_REGISTER_COMPONENT(SoundManager)

namespace {
// One lasting object, so that ClipOf can return a reference and PlayMusic can point at it.
const std::string kNoClip;
}

void SoundManager::Init() {
  Music();
  // Clips are synthesised on first use; the tagged effects are short, so make them now
  // rather than in the middle of a level (the first coin would otherwise pay for it).
  for (int tag = 0; tag <= static_cast<int>(SoundTag::Loser); ++tag)
    if (const std::string& clip = ClipOf(static_cast<SoundTag>(tag)); !clip.empty()) AudioClipLibrary::Get(clip);
  for (const std::string& problem : soundThemeData.Check()) Log::WarningF("SoundManager: {}", problem);
  ConnectHooks();
}

void SoundManager::OnDestroy() {
  // The service object is registered by address, so it must be withdrawn before the manager goes.
  DisconnectHooks();
  Singleton::OnDestroy();
}

::SettingSave* SoundManager::settingSave() {
  // Optional: without a player record (a level shown on its own) every sound is on.
  DataManager* data = DataManager::InstanceIfAny();
  return data ? &data->PlayerData().SettingSave : nullptr;
}

bool SoundManager::MusicIsOn() {
  const ::SettingSave* settings = settingSave();
  return !settings || settings->OnMusic;
}

bool SoundManager::SoundIsOn() {
  const ::SettingSave* settings = settingSave();
  return !settings || settings->OnSound;
}

// Makes the channel on first use, so PlayMusic and MusicOnOff work even before Init.
AudioSource* SoundManager::Music() {
  if (!audioMusic) {
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->music = true;
    source->loop = true;
    audioMusic = source;
  }
  return audioMusic.Get();
}

// Switching on starts the clip that PlayMusic last put on the channel; with no clip there, the
// channel is stopped instead.
void SoundManager::MusicOnOff(bool On) {
  AudioSource* channel = Music();
  if (On && !channel->clip.empty()) channel->Play();
  else channel->Stop();
}

std::optional<::Theme> SoundManager::CurrentTheme() const {
  const ILevelFlow* flow = World::Get().Services().Get<ILevelFlow>();
  if (!flow) return std::nullopt;
  return flow->PlayedTheme();
}

void SoundManager::PlayMusic(MusicTag tag) {
  const std::string* clip = &kNoClip;
  switch (tag) {
    case MusicTag::Home:
      clip = &music_Home;
      break;
    case MusicTag::PkBoss:
      clip = &sound_PkBoss;
      break;
    case MusicTag::Theme: {
      // Reset first, so a theme without an entry does not keep the previous theme's music. The
      // entry is copied into the member because clip points into it after this block ends.
      curSoundTheme.reset();
      if (const std::optional<::Theme> theme = CurrentTheme())
        if (const SoundTheme* entry = soundThemeData.GetMusicTheme(*theme)) curSoundTheme = *entry;
      if (curSoundTheme) clip = &curSoundTheme->music;
      break;
    }
  }
  AudioSource* channel = Music();
  // The clip is set even while music is off, so that MusicOnOff can start the right one later.
  channel->SetClip(*clip);
  if (MusicIsOn() && !clip->empty()) channel->Play();
  else channel->Stop();
}

// A new tag needs a case here, and Init's loop, which ends at Loser, has to reach it to make its
// clip early. A value without a case falls through to kNoClip.
const std::string& SoundManager::ClipOf(SoundTag soundType) const {
  switch (soundType) {
    case SoundTag::OnClick: return onClick;
    case SoundTag::OnBuy: return onBuy;
    case SoundTag::OnClaim: return onClaim;
    case SoundTag::OnOpen: return onOpen;
    case SoundTag::GetCoin: return getCoin;
    case SoundTag::Win: return sound_Win;
    case SoundTag::Loser: return sound_Loser;
  }
  return kNoClip;
}

std::optional<SoundManager::SoundTag> SoundManager::SoundTagByName(std::string_view name) {
  for (const auto& [tagName, value] : *EnumNames<SoundTag>::Get())
    if (tagName == name) return static_cast<SoundTag>(value);
  return std::nullopt;
}

void SoundManager::PlaySound(SoundTag soundType) { PlaySound(ClipOf(soundType), false); }

// Returns null when nothing plays: no clip, sound off or no player. The caller of a looped sound
// must keep the player and stop it; a one-shot's player may be lent out again once its clip is
// over.
AudioRecycle* SoundManager::PlaySound(const std::string& clip, bool isLoop) {
  if (clip.empty() || !SoundIsOn()) return nullptr;
  AudioRecycle* player = GetAudioRecycle();
  if (!player) return nullptr;
  player->Play(clip, isLoop);
  return player;
}

AudioRecycle* SoundManager::GetAudioRecycle() {
  // Taking the player off the queue keeps it from being lent twice. One that is found busy is
  // dropped here and queues again when its sound ends.
  while (!queueSound.empty()) {
    AudioRecycle* head = queueSound.front().Get();
    queueSound.pop_front();
    // A player destroyed with its object (its parent went with a scene) is simply dropped.
    if (head && head->IsFree()) return head;
  }
  Transform* parent = posAudioSound ? posAudioSound.Get() : transform();
  AudioRecycle* player = nullptr;
  if (const AudioRecycle* original = audioSound_Pref.Get()) {
    if (GameObject* copy = ::Instantiate(original->gameObject(), parent)) {
      copy->SetActive(true);  // the template is usually kept inactive
      player = copy->GetComponent<AudioRecycle>();
    }
  } else {
    GameObject* go = GameObject::Create("AudioRecycle", parent);
    go->AddComponent<AudioSource>();
    player = go->AddComponent<AudioRecycle>();
  }
  if (!player) {
    Log::Error("SoundManager: the sound player template made no AudioRecycle; the sound is not played");
    return nullptr;
  }
  ++playerCount;
  // Without an owner the player could not return to the queue. A new player is not queued here; it
  // joins when its first sound is done.
  player->Init(this);
  return player;
}

// Searches the queue first, so a player returned twice still stands in it once.
void SoundManager::Recycle(AudioRecycle* player) {
  if (!player) return;
  for (const Ref<AudioRecycle>& queued : queueSound)
    if (queued.Get() == player) return;
  queueSound.emplace_back(player);
}

void SoundManager::AudioService::PlayMusic(Music music) {
  // Any music other than PkBoss plays the theme's.
  owner->PlayMusic(music == Music::PkBoss ? MusicTag::PkBoss : MusicTag::Theme);
}
void SoundManager::AudioService::MusicOnOff(bool on) { owner->MusicOnOff(on); }
void SoundManager::AudioService::PlaySound(const std::string& clip) { owner->PlaySound(clip, false); }
void SoundManager::AudioService::PlaySoundTag(const std::string& name) {
  if (const std::optional<SoundTag> tag = SoundTagByName(name)) owner->PlaySound(*tag);
  else Log::WarningF("SoundManager: no interface sound is tagged \"{}\"", name);
}
// The number is not checked here; one that matches no tag gets no clip from ClipOf, and nothing
// plays.
void SoundManager::AudioService::PlayUiSound(int soundType) { owner->PlaySound(static_cast<SoundTag>(soundType)); }
void SoundManager::AudioService::PlayAmbient() {
  if (SupportSoundInGame* ambient = ::FindObjectOfType<SupportSoundInGame>()) ambient->PlaySound();
}

void SoundManager::ConnectHooks() {
  // The service's calls use owner without a check, so it is set before the service can be found.
  audioService.owner = this;
  World::Get().Services().Provide<ILevelAudio>(&audioService);
  hooksConnected = true;
}

void SoundManager::DisconnectHooks() {
  // Makes a second call, or a manager that was never initialised, do nothing.
  if (!hooksConnected) return;
  hooksConnected = false;
  World::Get().Services().Withdraw<ILevelAudio>(&audioService);
}

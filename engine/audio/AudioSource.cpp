/*
 * Plays a named clip for an object by holding handles to sounds that the AudioSystem owns. The
 * main sound and the one-shots are tracked separately: pausing, volume and loop changes reach only
 * the main one, while stopping ends both. Stopping, queries and setters look the system up without
 * requiring it, and do without when there is none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

RQ_REGISTER_COMPONENT(AudioSource)

void AudioSource::Play() {
  AudioSystem& audio = AudioSystem::Get();
  auto c = AudioClipLibrary::Get(clip);
  audio.Stop(handle);  // a tune another source has put on the music channel since is left alone
  // A clip that cannot be loaded leaves an empty handle. Music ignores the pitch field.
  handle = music ? audio.PlayMusic(c, loop, EffectiveVolume()) : audio.Play(c, {EffectiveVolume(), pitch, loop});
}

void AudioSource::Stop() {
  AudioSystem* audio = World::Get().FindSystem<AudioSystem>();
  if (!audio) return;
  audio->Stop(handle);
  handle = {};
  for (AudioHandle h : oneShots) audio->Stop(h);
  oneShots.clear();
}

void AudioSource::Pause() { AudioSystem::Get().Pause(handle); }

void AudioSource::UnPause() { AudioSystem::Get().Resume(handle); }

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  AudioSystem& audio = AudioSystem::Get();
  // Ended shots are dropped here, or the list would grow with each call.
  std::erase_if(oneShots, [&](AudioHandle h) { return !audio.IsPlaying(h) && !audio.IsPaused(h); });
  if (AudioHandle h = audio.Play(clipName, {EffectiveVolume() * volumeScale, pitch, false})) oneShots.push_back(h);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* audio = World::Get().FindSystem<AudioSystem>();
  return audio && audio->IsPlaying(handle);
}

float AudioSource::time() const {
  const AudioSystem* audio = World::Get().FindSystem<AudioSystem>();
  return audio ? audio->Time(handle) : 0.f;
}

float AudioSource::clipLength() const {
  auto c = AudioClipLibrary::Get(clip);
  return c ? c->Length() : 0.f;
}

void AudioSource::SetClip(std::string_view clipName) {
  // Setting the same name again lets the sound play on.
  if (clip == clipName) return;
  Stop();
  clip = std::string(clipName);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (AudioSystem* audio = World::Get().FindSystem<AudioSystem>()) audio->SetVolume(handle, EffectiveVolume());
}

void AudioSource::SetLoop(bool on) {
  loop = on;
  if (AudioSystem* audio = World::Get().FindSystem<AudioSystem>()) audio->SetLoop(handle, on);
}

void AudioSource::SetMute(bool on) {
  mute = on;
  // The stored volume is kept while the effective one is sent: at 0.6, muting sends 0 and unmuting
  // sends 0.6 again.
  SetVolume(volume);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

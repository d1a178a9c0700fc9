/*
 * Plays clips on a pool of voices plus one music voice, each tied to a mixer channel of its own.
 * Starting a sound raises its voice's generation, and a handle is honoured only while its
 * generation matches. Frame moves each playing voice's clock and frees the voice at the clip's end
 * without asking the device, so playback behaves the same in silence. Mixer calls are made only
 * while the device is open.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
constexpr int kMusicChannel = 0;

// The mixer counts volume from 0 to 128, so 0.5 becomes 64.
int MixVolume(float volume) { return static_cast<int>(std::lround(Mathf::Clamp01(volume) * MIX_MAX_VOLUME)); }
}  // namespace

bool AudioSystem::Init(std::string_view driver) {
  if (!AudioDevice::Open(driver)) return false;
  AudioClipLibrary::PrepareFolder();
  return true;
}

void AudioSystem::Shutdown() { AudioDevice::Close(); }

bool AudioSystem::HasDevice() { return AudioDevice::IsOpen(); }

AudioSystem& AudioSystem::Get() { return World::Get().System<AudioSystem>(); }

// The device outlives this object, so its channels would go on sounding without an owner.
AudioSystem::~AudioSystem() {
  if (!AudioDevice::IsOpen()) return;
  for (Voice& v : voices)
    if (v.state != VoiceState::Free) Mix_HaltChannel(v.channel);
  if (music.state != VoiceState::Free) Mix_HaltChannel(kMusicChannel);
}

// Handle {3, 7} means voices[2] while that voice is at generation 7. An ended sound is still found
// until its voice is used again. The pointer goes stale when the pool grows.
AudioSystem::Voice* AudioSystem::Find(AudioHandle handle) {
  if (handle.voice == AudioHandle::kMusicVoice) return music.generation == handle.generation ? &music : nullptr;
  if (handle.voice == 0 || handle.voice > voices.size()) return nullptr;
  Voice& v = voices[handle.voice - 1];
  return v.generation == handle.generation ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(AudioHandle handle) const {
  return const_cast<AudioSystem*>(this)->Find(handle);
}

void AudioSystem::Start(Voice& v, std::shared_ptr<const AudioClip> clip, const PlayOptions& options) {
  ++v.generation;
  v.clip = std::move(clip);
  v.state = VoiceState::Playing;
  v.loop = options.loop;
  v.volume = Mathf::Clamp01(options.volume);
  // Keeps the pitch above zero, since SetLoop divides by it.
  v.pitch = Mathf::Clamp(options.pitch, 0.1f, 4.f);
  v.time = 0.0;
  v.startFrame = World::Get().Time().frameCount;
  v.startOrder = nextOrder++;
  if (!AudioDevice::IsOpen()) return;
  // Passing -1 only asks for the count. Channel 9 with 8 allocated raises the total to 10.
  if (Mix_AllocateChannels(-1) <= v.channel) Mix_AllocateChannels(v.channel + 1);
  Mix_Volume(v.channel, MixVolume(v.volume));
  // Without a chunk the voice still runs on its clock, unheard. A loop count of -1 repeats for
  // ever, 0 plays once.
  if (Mix_Chunk* chunk = v.clip->Chunk(v.pitch)) Mix_PlayChannel(v.channel, chunk, v.loop ? -1 : 0);
}

void AudioSystem::Halt(Voice& v) {
  if (v.state == VoiceState::Free) return;
  if (AudioDevice::IsOpen()) Mix_HaltChannel(v.channel);
  v.state = VoiceState::Free;
}

// Tries a free voice, then a new one, then takes over the oldest sound that does not loop, paused
// ones included. With orders 4 (looped), 7 and 9 in a full pool, 7 is cut off. Gives -1 when all
// of them loop.
int AudioSystem::TakeVoice() {
  for (size_t i = 0; i < voices.size(); ++i)
    if (voices[i].state == VoiceState::Free) return static_cast<int>(i);
  if (static_cast<int>(voices.size()) < kMaxVoices) {
    Voice v;
    // Shifted by one because channel 0 belongs to the music.
    v.channel = static_cast<int>(voices.size()) + 1;
    voices.push_back(std::move(v));
    return static_cast<int>(voices.size()) - 1;
  }
  int oldest = -1;
  for (size_t i = 0; i < voices.size(); ++i)
    if (!voices[i].loop && (oldest < 0 || voices[i].startOrder < voices[static_cast<size_t>(oldest)].startOrder))
      oldest = static_cast<int>(i);
  if (oldest >= 0) Halt(voices[static_cast<size_t>(oldest)]);
  return oldest;
}

AudioHandle AudioSystem::Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) {
  if (!clip) return {};
  const int i = TakeVoice();
  if (i < 0) {
    Log::WarningF("audio: all {} voices hold looped sounds; \"{}\" is not played", kMaxVoices, clip->Name());
    return {};
  }
  // Taken only after TakeVoice, which may grow the vector and move its elements.
  Voice& v = voices[static_cast<size_t>(i)];
  Start(v, std::move(clip), options);
  return {static_cast<uint32_t>(i + 1), v.generation};
}

AudioHandle AudioSystem::Play(std::string_view clipName, const PlayOptions& options) {
  return Play(AudioClipLibrary::Get(clipName), options);
}

void AudioSystem::Stop(AudioHandle handle) {
  if (Voice* v = Find(handle)) Halt(*v);
}

// The music voice is not in the pool and plays on.
void AudioSystem::StopAll() {
  for (Voice& v : voices) Halt(v);
}

void AudioSystem::Pause(AudioHandle handle) {
  Voice* v = Find(handle);
  if (!v || v->state != VoiceState::Playing) return;
  v->state = VoiceState::Paused;
  if (AudioDevice::IsOpen()) Mix_Pause(v->channel);
}

void AudioSystem::Resume(AudioHandle handle) {
  Voice* v = Find(handle);
  // Only a paused voice resumes, so a sound that ended or was stopped cannot come back to life.
  if (!v || v->state != VoiceState::Paused) return;
  v->state = VoiceState::Playing;
  if (AudioDevice::IsOpen()) Mix_Resume(v->channel);
}

bool AudioSystem::IsPlaying(AudioHandle handle) const {
  const Voice* v = Find(handle);
  return v && v->state == VoiceState::Playing;
}

bool AudioSystem::IsPaused(AudioHandle handle) const {
  const Voice* v = Find(handle);
  return v && v->state == VoiceState::Paused;
}

// An ended sound reads its full length until its voice is reused; from then on the old handle
// reads 0.
float AudioSystem::Time(AudioHandle handle) const {
  const Voice* v = Find(handle);
  return v ? static_cast<float>(v->time) : 0.f;
}

void AudioSystem::SetVolume(AudioHandle handle, float volume) {
  Voice* v = Find(handle);
  if (!v) return;
  v->volume = Mathf::Clamp01(volume);
  if (AudioDevice::IsOpen() && v->state != VoiceState::Free) Mix_Volume(v->channel, MixVolume(v->volume));
}

void AudioSystem::SetLoop(AudioHandle handle, bool loop) {
  Voice* v = Find(handle);
  if (!v || v->loop == loop) return;
  v->loop = loop;
  if (!loop && v->clip && AudioDevice::IsOpen() && v->state != VoiceState::Free) {
    // Real time left for a channel that was started as endless: a 2 s clip at 0.5 s with pitch 1.5
    // has 1 s to go, so it expires in 1000 ms. At least 1 ms is passed, because 0 would remove the
    // expiry.
    const double left = (v->clip->Length() - v->time) / v->pitch;
    Mix_ExpireChannel(v->channel, std::max(1, static_cast<int>(std::lround(left * 1000.0))));
  }
}

const AudioClip* AudioSystem::Clip(AudioHandle handle) const {
  const Voice* v = Find(handle);
  return v ? v->clip.get() : nullptr;
}

int AudioSystem::BusyVoiceCount() const {
  return static_cast<int>(
      std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.state != VoiceState::Free; }));
}

AudioHandle AudioSystem::PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
  // Halting comes before the null check, so a clip that cannot be loaded still ends the current
  // tune.
  Halt(music);
  music.channel = kMusicChannel;
  if (!clip) return {};
  Start(music, std::move(clip), {volume, 1.f, loop});
  return {AudioHandle::kMusicVoice, music.generation};
}

AudioHandle AudioSystem::PlayMusic(std::string_view clipName, bool loop, float volume) {
  return PlayMusic(AudioClipLibrary::Get(clipName), loop, volume);
}

void AudioSystem::StopMusic() { Halt(music); }

void AudioSystem::PauseMusic() {
  if (music.state != VoiceState::Playing) return;
  music.state = VoiceState::Paused;
  if (AudioDevice::IsOpen()) Mix_Pause(kMusicChannel);
}

void AudioSystem::ResumeMusic() {
  if (music.state != VoiceState::Paused) return;
  music.state = VoiceState::Playing;
  if (AudioDevice::IsOpen()) Mix_Resume(kMusicChannel);
}

bool AudioSystem::IsMusicPlaying() const { return music.state == VoiceState::Playing; }

float AudioSystem::MusicTime() const { return music.state == VoiceState::Free ? 0.f : static_cast<float>(music.time); }

void AudioSystem::SetMusicVolume(float volume) {
  // Lasts for the current tune only: PlayMusic brings its own volume.
  music.volume = Mathf::Clamp01(volume);
  if (AudioDevice::IsOpen() && music.state != VoiceState::Free) Mix_Volume(kMusicChannel, MixVolume(music.volume));
}

const AudioClip* AudioSystem::MusicClip() const { return music.clip.get(); }

void AudioSystem::Advance(Voice& v, float seconds) {
  // A sound begun in frame 10 first advances in frame 11, so time from before its start is not
  // counted.
  if (v.state != VoiceState::Playing || v.startFrame == World::Get().Time().frameCount) return;
  const double length = v.clip ? v.clip->Length() : 0.0;
  // Measured in clip seconds: half a second at pitch 2 covers one.
  v.time += static_cast<double>(seconds) * v.pitch;
  // A 2 s loop at 2.1 s wraps to 0.1 s. A clip of zero length goes to the other branch and ends,
  // which keeps fmod from dividing by zero.
  if (v.loop && length > 0.0) {
    v.time = std::fmod(v.time, length);
  } else if (v.time + 1e-6 >= length) {
    // The device finishes the clip by itself; the voice is free for the next sound.
    v.time = length;
    // Clip, time and generation stay, so the handle can still be asked about the sound.
    v.state = VoiceState::Free;
  }
}

void AudioSystem::Frame(float deltaTime, float unscaledDeltaTime) {
  // Unscaled, because the device plays in real time whatever the game's time scale is.
  for (Voice& v : voices) Advance(v, unscaledDeltaTime);
  Advance(music, unscaledDeltaTime);
}

#pragma once
// Plays sounds: one music channel and a pool of voices for effects, each once or looped,
// with a volume and a pitch. Playback time runs on the real (unscaled) clock, so sounds go
// on under the pause page, and it is followed here whether or not a device is open: with
// no sound device every call still works and a clip "plays" for exactly its length, so
// game logic that waits for a sound to end behaves the same when nothing is heard.
//
//   AudioSystem::Init();                                   // once, by the app (windowed)
//   auto& audio = AudioSystem::Get();
//   AudioHandle h = audio.Play("jump");                    // content/audio/jump.json
//   AudioHandle loop = audio.Play(clip, {.volume = 0.5f, .loop = true});
//   audio.Stop(loop);
//   audio.PlayMusic("music_home");                         // replaces the tune; loops
//
// A sound started during a frame begins counting at the next frame (like a routine's wait).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioHandle.h"
#include "engine/core/EngineSystem.h"

class AudioSystem : public EngineSystem {
 public:
  struct PlayOptions {
    float volume = 1.f;  // 0..1
    float pitch = 1.f;  // 0.1..4; resampled, so it also changes the length
    bool loop = false;
  };

  // Opens the sound device (see AudioDevice); false when the game will be silent.
  static bool Init(std::string_view driver = {});
  static void Shutdown();
  static bool HasDevice();
  // The World's audio system (made on first use).
  static AudioSystem& Get();

  static constexpr int kMaxVoices = 32;

  // An empty handle when the clip is missing (reported by the library) or every voice is
  // busy with a looped sound; a one-shot voice is taken from the oldest one-shot when the
  // pool is full.
  AudioHandle Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options);
  AudioHandle Play(std::shared_ptr<const AudioClip> clip) { return Play(std::move(clip), PlayOptions{}); }
  AudioHandle Play(std::string_view clipName, const PlayOptions& options);
  AudioHandle Play(std::string_view clipName) { return Play(clipName, PlayOptions{}); }
  void Stop(AudioHandle handle);
  void StopAll();  // effects only; the music goes on
  void Pause(AudioHandle handle);
  void Resume(AudioHandle handle);
  // Playing and not paused.
  bool IsPlaying(AudioHandle handle) const;
  bool IsPaused(AudioHandle handle) const;
  // Position in the clip in seconds (at pitch 2 it moves twice as fast); 0 for a stale handle.
  float Time(AudioHandle handle) const;
  void SetVolume(AudioHandle handle, float volume);
  // Stops the sound at the end of its current pass (false) or keeps it going round (true,
  // from its next start on the device).
  void SetLoop(AudioHandle handle, bool loop);
  const AudioClip* Clip(AudioHandle handle) const;

  // The music channel: one tune at a time. The handle works with the calls above until
  // another tune replaces this one.
  AudioHandle PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop = true, float volume = 1.f);
  AudioHandle PlayMusic(std::string_view clipName, bool loop = true, float volume = 1.f);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();
  bool IsMusicPlaying() const;
  float MusicTime() const;
  void SetMusicVolume(float volume);
  const AudioClip* MusicClip() const;

  // Pool bookkeeping: voices made so far, and those busy now (playing or paused).
  int VoiceCount() const { return static_cast<int>(voices.size()); }
  int BusyVoiceCount() const;

  void Frame(float deltaTime, float unscaledDeltaTime) override;
  ~AudioSystem() override;

 private:
  enum class VoiceState { Free, Playing, Paused };
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    uint32_t generation = 0;
    VoiceState state = VoiceState::Free;
    bool loop = false;
    float volume = 1.f;
    float pitch = 1.f;
    double time = 0.0;
    uint64_t startFrame = 0;
    uint64_t startOrder = 0;
    int channel = 0;
  };

  Voice* Find(AudioHandle handle);
  const Voice* Find(AudioHandle handle) const;
  void Start(Voice& v, std::shared_ptr<const AudioClip> clip, const PlayOptions& options);
  void Halt(Voice& v);
  void Advance(Voice& v, float seconds);
  int TakeVoice();

  std::vector<Voice> voices;  // voice i plays on mixer channel i + 1
  Voice music;  // mixer channel 0
  uint64_t nextOrder = 1;
};

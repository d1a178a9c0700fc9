/*
 * Opens and closes the SDL_mixer output and keeps the open flag and session number that the other
 * audio code checks before it touches the mixer. A failed open leaves both unchanged.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace {
struct State {
  bool open = false;
  unsigned session = 0;
};
State& S() {
  static State s;
  return s;
}
constexpr int kChunkFrames = 1024;  // about 23 ms of latency
}  // namespace

bool AudioDevice::Open(std::string_view driver) {
  State& s = S();
  if (s.open) return true;
  // The driver is chosen during SDL_InitSubSystem, so the hint comes first; override priority
  // beats the environment variable.
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, std::string(driver).c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::InfoF("audio: no sound device ({}); playing silently", SDL_GetError());
    return false;
  }
  // No format changes allowed: SDL converts, so the clips can be made in one fixed format.
  if (Mix_OpenAudioDevice(Synth::kSampleRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
    Log::InfoF("audio: the sound device cannot be opened ({}); playing silently", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  s.open = true;
  ++s.session;
  return true;
}

void AudioDevice::Close() {
  State& s = S();
  if (!s.open) return;
  Mix_HaltChannel(-1);
  // The open flag is still set here, so the clips free their chunks through Mix_FreeChunk, which
  // needs the mixer running.
  AudioClipLibrary::ReleaseDeviceCopies();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.open = false;
}

bool AudioDevice::IsOpen() { return S().open; }

unsigned AudioDevice::Session() { return S().session; }

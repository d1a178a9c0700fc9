#pragma once
// A sound held in memory: 16-bit mono samples at Synth::kSampleRate, however it was made
// (synthesised from a parameter file or read from a WAV). Its length is known without a
// sound device, so playback time can be followed even when nothing is heard.
//
// A synthesised clip is made only when its samples are first needed (a game without a sound
// device never pays for it); Prepare() starts making it on a worker thread, so a clip asked
// for later is usually ready. Only the worker's own copy of the patch is touched off the
// main thread.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

struct Mix_Chunk;

class AudioClip {
 public:
  AudioClip(std::string clipName, std::vector<int16_t> monoSamples);
  // Synthesised on first need (or by Prepare).
  AudioClip(std::string clipName, Synth::Patch patch);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name; }
  // Waits for (or makes) a synthesised clip's samples.
  const std::vector<int16_t>& Samples() const;
  // Starts synthesising on a worker thread; nothing when the samples exist or are on their way.
  void Prepare() const;
  // The synthesis as a task for someone else's worker (empty task: nothing to make); the
  // clip then waits for that task's result when its samples are needed.
  std::packaged_task<std::vector<int16_t>()> TakeJob() const;
  // The samples exist already (nothing left to wait for).
  bool IsReady() const { return !pending; }
  // Seconds at pitch 1.
  float Length() const;

  // The mixer's copy at a pitch (resampled: pitch 2 is an octave up and lasts half as long),
  // made on first use and kept until the device closes; nullptr when no device is open.
  Mix_Chunk* Chunk(float pitch) const;
  // Frees the mixer copies (the device is closing).
  void ReleaseChunks() const;

 private:
  struct DeviceCopy {
    std::vector<int16_t> stereo;
    Mix_Chunk* chunk = nullptr;
    unsigned session = 0;
  };
  struct Pending {
    Synth::Patch patch;
    std::future<std::vector<int16_t>> job;  // not valid: not started
  };
  std::string name;
  mutable std::vector<int16_t> samples;
  size_t sampleCount = 0;
  mutable std::unique_ptr<Pending> pending;
  mutable std::map<int, DeviceCopy> copies;  // by pitch in hundredths
};

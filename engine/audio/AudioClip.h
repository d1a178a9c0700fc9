#pragma once
// A sound held in memory: 16-bit mono samples at Synth::kSampleRate, however it was made
// (synthesised from a parameter file or read from a WAV). Its length is known without a
// sound device, so playback time can be followed even when nothing is heard.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

class AudioClip {
 public:
  AudioClip(std::string clipName, std::vector<int16_t> monoSamples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name; }
  const std::vector<int16_t>& Samples() const { return samples; }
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
  std::string name;
  std::vector<int16_t> samples;
  mutable std::map<int, DeviceCopy> copies;  // by pitch in hundredths
};

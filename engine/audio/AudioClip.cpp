#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Synth.h"

AudioClip::AudioClip(std::string clipName, std::vector<int16_t> monoSamples)
    : name(std::move(clipName)), samples(std::move(monoSamples)), sampleCount(samples.size()) {}

AudioClip::AudioClip(std::string clipName, Synth::Patch patch)
    : name(std::move(clipName)), sampleCount(Synth::SampleCount(patch)) {
  pending = std::make_unique<Pending>();
  pending->patch = std::move(patch);
}

AudioClip::~AudioClip() {
  ReleaseChunks();
  // A worker still making the samples is waited for by its future.
}

float AudioClip::Length() const { return static_cast<float>(sampleCount) / Synth::kSampleRate; }

const std::vector<int16_t>& AudioClip::Samples() const {
  if (pending) {
    samples = pending->job.valid() ? pending->job.get() : Synth::Render(pending->patch);
    pending.reset();
  }
  return samples;
}

void AudioClip::Prepare() const {
  if (!pending || pending->job.valid()) return;
#if defined(__EMSCRIPTEN__)
  // No threads in the browser build, and its std::async would wait for one for ever: the
  // samples are made when first needed.
  return;
#endif
  try {
    pending->job = std::async(std::launch::async, [patch = pending->patch] { return Synth::Render(patch); });
  } catch (const std::system_error&) {
    // No thread to be had: the samples are made when first needed instead.
  }
}

std::packaged_task<std::vector<int16_t>()> AudioClip::TakeJob() const {
  if (!pending || pending->job.valid()) return {};
  std::packaged_task<std::vector<int16_t>()> task([patch = pending->patch] { return Synth::Render(patch); });
  pending->job = task.get_future();
  return task;
}

Mix_Chunk* AudioClip::Chunk(float pitch) const {
  if (!AudioDevice::IsOpen() || sampleCount == 0 || Samples().empty()) return nullptr;
  const int key = std::max(1, static_cast<int>(std::lround(pitch * 100.f)));
  DeviceCopy& copy = copies[key];
  if (copy.chunk && copy.session == AudioDevice::Session()) return copy.chunk;
  if (copy.chunk) SDL_free(copy.chunk);  // made for a device that has since closed
  copy.chunk = nullptr;

  // Linear resampling is plenty for short effects; the device runs at the synth's rate.
  const double step = key / 100.0;
  const auto frames = static_cast<size_t>(std::floor((samples.size() - 1) / step)) + 1;
  copy.stereo.assign(frames * 2, 0);
  for (size_t i = 0; i < frames; ++i) {
    const double src = static_cast<double>(i) * step;
    const auto i0 = static_cast<size_t>(src);
    const size_t i1 = std::min(i0 + 1, samples.size() - 1);
    const double f = src - static_cast<double>(i0);
    const auto s = static_cast<int16_t>(std::lround(samples[i0] * (1.0 - f) + samples[i1] * f));
    copy.stereo[2 * i] = s;
    copy.stereo[2 * i + 1] = s;
  }
  auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (!chunk) return nullptr;
  chunk->allocated = 0;  // the samples stay ours
  chunk->abuf = reinterpret_cast<Uint8*>(copy.stereo.data());
  chunk->alen = static_cast<Uint32>(copy.stereo.size() * sizeof(int16_t));
  chunk->volume = MIX_MAX_VOLUME;
  copy.chunk = chunk;
  copy.session = AudioDevice::Session();
  return chunk;
}

void AudioClip::ReleaseChunks() const {
  for (auto& [key, copy] : copies) {
    if (!copy.chunk) continue;
    // Mix_FreeChunk also stops any channel still playing it.
    if (AudioDevice::IsOpen() && copy.session == AudioDevice::Session()) Mix_FreeChunk(copy.chunk);
    else SDL_free(copy.chunk);
    copy.chunk = nullptr;
  }
  copies.clear();
}

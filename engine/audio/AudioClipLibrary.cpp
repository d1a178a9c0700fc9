#include "engine/audio/AudioClipLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

namespace {
struct Library {
  std::optional<std::filesystem::path> folder;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;  // nullptr: failed
};
Library& L() {
  static Library lib;
  return lib;
}

std::shared_ptr<const AudioClip> Load(const std::string& name) {
  const auto base = AudioClipLibrary::Folder() / name;
  auto json = base;
  json += ".json";
  auto wav = base;
  wav += ".wav";
  std::error_code ec;
  if (std::filesystem::exists(json, ec)) {
    std::vector<std::string> errors;
    auto patch = Synth::LoadFile(json, errors);
    for (const auto& e : errors) Log::Error(e);
    if (!patch) return nullptr;
    return std::make_shared<AudioClip>(name, Synth::Render(*patch));
  }
  if (std::filesystem::exists(wav, ec)) {
    std::string error;
    auto clip = AudioClipLibrary::LoadWav(wav, error);
    if (!clip) Log::Error(error);
    return clip;
  }
  Log::ErrorF("sound \"{}\": neither {} nor {} exists", name, json.string(), wav.string());
  return nullptr;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClipLibrary::Get(std::string_view name) {
  Library& lib = L();
  if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
  auto clip = name.empty() ? nullptr : Load(std::string(name));
  lib.clips.emplace(std::string(name), clip);
  return clip;
}

void AudioClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  L().clips[clip->Name()] = std::move(clip);
}

std::filesystem::path AudioClipLibrary::Folder() {
  Library& lib = L();
  return lib.folder ? *lib.folder : ContentLoader::Root() / "audio";
}

void AudioClipLibrary::SetFolder(std::filesystem::path folder) {
  L().folder = std::move(folder);
  Clear();
}

void AudioClipLibrary::Clear() { L().clips.clear(); }

void AudioClipLibrary::ReleaseDeviceCopies() {
  for (auto& [name, clip] : L().clips)
    if (clip) clip->ReleaseChunks();
}

std::shared_ptr<const AudioClip> AudioClipLibrary::LoadWav(const std::filesystem::path& file, std::string& error) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) {
    error = file.string() + ": not a readable WAV file (" + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, Synth::kSampleRate) < 0) {
    SDL_FreeWAV(buffer);
    error = file.string() + ": its sample format cannot be converted (" + SDL_GetError() + ")";
    return nullptr;
  }
  std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::copy(buffer, buffer + length, work.begin());
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = file.string() + ": conversion failed (" + SDL_GetError() + ")";
    return nullptr;
  }
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  std::vector<int16_t> samples(bytes / sizeof(int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
  return std::make_shared<AudioClip>(file.stem().string(), std::move(samples));
}

/*
 * Turns sound names into shared clips and remembers each answer, failures included, in one
 * process-wide table. A lookup searches the table first, then the sound folder, where a JSON patch
 * gives a clip whose samples may still have to be made and a WAV is decoded straight away.
 * Preparing the folder runs these lookups ahead of play and hands any synthesis nobody has claimed
 * yet to a worker thread. Freeing the mixer copies walks the same table and has to happen before
 * the mixer closes.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

namespace {
struct Library {
  std::optional<std::filesystem::path> folder;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;  // nullptr: failed
  // One worker makes the whole folder's sounds, one after another (not a thread per sound:
  // the game is starting on the other cores). Joined when the library goes.
  std::thread worker;
  // Destroying a std::thread that is still joinable ends the program, so the worker is waited for
  // here.
  ~Library() {
    if (worker.joinable()) worker.join();
  }
};
Library& L() {
  static Library lib;
  return lib;
}

std::shared_ptr<const AudioClip> Load(const std::string& name) {
  const auto base = AudioClipLibrary::Folder() / name;
  // Appended rather than set with replace_extension, which would turn a name such as "step.1" into
  // "step.json" instead of "step.1.json".
  auto json = base;
  json += ".json";
  auto wav = base;
  wav += ".wav";
  std::error_code ec;
  // The JSON wins when both files exist, and one that fails to load gives nullptr without trying
  // the WAV.
  if (std::filesystem::exists(json, ec)) {
    std::vector<std::string> errors;
    auto patch = Synth::LoadFile(json, errors);
    for (const auto& e : errors) Log::Error(e);
    if (!patch) return nullptr;
    // Made when first heard: without a sound device, never.
    auto clip = std::make_shared<AudioClip>(name, std::move(*patch));
    if (AudioDevice::IsOpen()) clip->Prepare();
    return clip;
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
  // A nullptr is stored too, so a bad name costs one disk search and one report until Clear or Add
  // changes its entry.
  lib.clips.emplace(std::string(name), clip);
  return clip;
}

void AudioClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  // std::move is only a cast here: the pointer moves inside the assignment, after Name() has
  // supplied the key.
  L().clips[clip->Name()] = std::move(clip);
}

std::filesystem::path AudioClipLibrary::Folder() {
  Library& lib = L();
  return lib.folder ? *lib.folder : ContentLoader::Root() / "audio";
}

void AudioClipLibrary::SetFolder(std::filesystem::path folder) {
  L().folder = std::move(folder);
  // Entries found in the old folder, failures included, would otherwise keep answering for the new
  // one. Clips registered through Add go as well.
  Clear();
}

void AudioClipLibrary::Clear() { L().clips.clear(); }

void AudioClipLibrary::PrepareFolder() {
#if defined(__EMSCRIPTEN__)
  // The browser build has no threads: each sound is made when it is first played.
  return;
#endif
  std::error_code ec;
  std::vector<std::string> names;
  // The error_code overloads do not throw: a missing folder just gives no names.
  for (std::filesystem::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
    const auto& path = it->path();
    if (path.extension() == ".json") names.push_back(path.stem().string());
  }
  // In name order, so the same sounds are ready first on every machine.
  std::sort(names.begin(), names.end());
  std::vector<std::packaged_task<std::vector<int16_t>()>> jobs;
  // TakeJob gives an empty task for a clip whose samples exist or are already being made, so no
  // sound is synthesised twice.
  for (const std::string& name : names)
    if (auto clip = Get(name))
      if (auto job = clip->TakeJob(); job.valid()) jobs.push_back(std::move(job));
  if (jobs.empty()) return;
  Library& lib = L();
  // Assigning to a joinable std::thread would end the program.
  if (lib.worker.joinable()) lib.worker.join();  // an earlier batch (the device reopened)
  // Shared so that the tasks survive a failed thread start and the handler below can still run
  // them.
  auto batch = std::make_shared<std::vector<std::packaged_task<std::vector<int16_t>()>>>(std::move(jobs));
  try {
    lib.worker = std::thread([batch] {
      for (auto& job : *batch) job();
    });
  } catch (const std::system_error&) {
    // No thread to be had: the clips wait for these tasks, so they run here and now.
    Log::Warning("audio: no worker thread; the sounds are made now");
    for (auto& job : *batch) job();
  }
}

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
  // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000 bytes
  // with a len_mult of 4 take 4000.
  std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::copy(buffer, buffer + length, work.begin());
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = file.string() + ": conversion failed (" + SDL_GetError() + ")";
    return nullptr;
  }
  // Counted in bytes after conversion: 1000 bytes of 8-bit mono at the synth's rate become 2000,
  // hence 1000 samples. An odd last byte is dropped by the division.
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  std::vector<int16_t> samples(bytes / sizeof(int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
  return std::make_shared<AudioClip>(file.stem().string(), std::move(samples));
}

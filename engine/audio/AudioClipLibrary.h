#pragma once
// Sounds by name, made once and shared: content/audio/<name>.json is synthesised (see
// Synth), content/audio/<name>.wav is read and converted. A name that cannot be loaded is
// reported once, naming the file and what is wrong, and then reads as nullptr.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

class AudioClipLibrary {
 public:
  static std::shared_ptr<const AudioClip> Get(std::string_view name);
  // Registers a clip made in code under its name (replacing one of the same name).
  static void Add(std::shared_ptr<const AudioClip> clip);
  // Default: the content folder's audio/.
  static std::filesystem::path Folder();
  static void SetFolder(std::filesystem::path folder);
  static void Clear();
  // Loads every synthesised sound of the folder and starts making them on worker threads,
  // so no sound is synthesised on the main thread when it is first played (the device
  // opening calls it).
  static void PrepareFolder();
  static void ReleaseDeviceCopies();

  // Reads a WAV file as a clip (any format SDL reads: converted to the clip format).
  static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file, std::string& error);
};

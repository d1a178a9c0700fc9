// Feeds arbitrary texts to the content loader as a level file. Whatever the text, loading
// must return (no crash, no hang, no runaway memory), and a text that is refused or partly
// refused must say why, naming the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view input, const std::string& detail) {
  std::fprintf(stderr, "content loader: %s\ninput: %.*s\ndetail: %s\n", what, static_cast<int>(input.size()),
               input.data(), detail.c_str());
  std::abort();
}

constexpr const char* kFile = "fuzz.json";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    Log::SetEnabled(false);
    Platform::SetMode(Platform::Mode::Headless);
    // Prefabs named by the input come from the shipped content.
    ContentLoader::SetRoot(std::filesystem::path(RQ_SOURCE_DIR) / "content");
    World::Reset();
    return true;
  }();
  (void)ready;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Loaded as a template: nothing wakes, so the run measures the loader, not the game.
  LoadResult r = ContentLoader::LoadText(text, kFile, nullptr, /*asTemplate=*/true);
  for (const std::string& e : r.errors)
    if (e.rfind(kFile, 0) != 0) Fail("an error that does not name the file", text, e);
  if (!r.root && r.errors.empty()) Fail("nothing loaded and no error said why", text, "");
  if (r.root) Destroy(r.root);
  World::Get().Frame(0.0);  // the destroyed tree goes at the frame's end
  return 0;
}

// Feeds arbitrary stored texts to the player record loader. Whatever the text, loading must
// not crash, and whatever record it yields must survive being written and read again
// unchanged: parse -> dump -> parse gives the same record, read cleanly, and dumping that
// gives the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/PlayerDataCheck.h"
#include "data/PlayerDataCodec.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view input, const std::string& detail) {
  std::fprintf(stderr, "player record round trip: %s\ninput: %.*s\ndetail: %s\n", what, static_cast<int>(input.size()),
               input.data(), detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const PlayerData* fresh = [] {
    Log::SetEnabled(false);
    Platform::SetMode(Platform::Mode::Headless);
    Platform::SetSystemLanguageForTests("English");
    return new PlayerData();
  }();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const PlayerDataCodec::Result first = PlayerDataCodec::Decode(text, *fresh);
  if (!first.record) {
    if (first.problems.empty()) Fail("refused without saying why", text, "");
    return 0;
  }
  // What loading keeps is mended first; a mended record needs no second mending.
  PlayerData kept = *first.record;
  PlayerDataCheck::Mend(kept);
  if (PlayerData again = kept; !PlayerDataCheck::Mend(again).empty() || !(again == kept))
    Fail("a mended record needs mending again", text, PlayerDataCodec::Encode(kept));
  if (PlayerDataCodec::Decode(PlayerDataCodec::Encode(kept), *fresh).problems.size() != 0)
    Fail("a mended record does not read back cleanly", text, PlayerDataCodec::Encode(kept));
  const std::string dumped = PlayerDataCodec::Encode(*first.record);
  const PlayerDataCodec::Result second = PlayerDataCodec::Decode(dumped, *fresh);
  if (!second.IsClean())
    Fail("the written record does not read back cleanly", text,
         dumped + (second.problems.empty() ? "" : " / " + second.problems.front()));
  if (!(*second.record == *first.record)) Fail("the record changed on the way", text, dumped);
  const std::string again = PlayerDataCodec::Encode(*second.record);
  if (again != dumped) Fail("the text changed on the second write", text, dumped + " / " + again);
  return 0;
}

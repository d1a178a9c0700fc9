#include "data/PlayerDataStore.h"

#include <fmt/format.h>

#include "data/KeyString.h"
#include "data/PlayerDataCodec.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

std::string JoinProblems(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& p : problems) {
    if (!out.empty()) out += "; ";
    out += p;
  }
  return out;
}

// Keeps a text that could not be loaded under a key of its own, so that nothing the player
// had is overwritten by the next save. Returns the key.
std::string SetAside(const std::string& text, const DateTime& now) {
  const std::string base = PlayerDataStore::CorruptKeyPrefix() +
                           fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}", now.year, now.month, now.day, now.hour,
                                       now.minute, now.second);
  // A text that was kept before (the game was closed again before its next save) is not
  // kept twice.
  for (const std::string& existing : PlayerPrefs::Keys())
    if (existing.rfind(PlayerDataStore::CorruptKeyPrefix(), 0) == 0 && PlayerPrefs::GetAsText(existing) == text)
      return existing;
  std::string key = base;
  for (int n = 2; PlayerPrefs::HasKey(key); ++n) key = base + "_" + std::to_string(n);
  PlayerPrefs::SetString(key, text);
  return key;
}

}  // namespace

std::string PlayerDataStore::Key() { return KeyStringName(KeyString::PlayerData); }
std::string PlayerDataStore::LastGoodKey() { return fmt::format("{}_lastgood", Key()); }
std::string PlayerDataStore::CorruptKeyPrefix() { return fmt::format("{}_corrupt_", Key()); }

PlayerData PlayerDataStore::CreateFresh(const RecordOptions& options) {
  PlayerData record;
  if (options.testMode) {
    if (options.listTestTheme.empty()) {
      // Replacing the progress with nothing would leave no current theme at all.
      Log::Error("Test mode has no test themes; the fresh record keeps the first theme");
    } else {
      record.LstTheme.clear();
      for (size_t i = 0; i < options.listTestTheme.size(); ++i) {
        const bool last = i + 1 == options.listTestTheme.size();
        record.LstTheme.emplace_back(options.listTestTheme[i], last ? options.lastTestThemeLevel : 29);
      }
    }
  }
  return record;
}

PlayerData PlayerDataStore::Load(const RecordOptions& options, const DateTime& now) {
  if (options.deleteData) PlayerPrefs::DeleteKey(Key());
  const PrefType storedType = PlayerPrefs::TypeOf(Key());
  PlayerDataCodec::Result stored;
  std::string text;
  if (storedType == PrefType::String || storedType == PrefType::None) {
    text = PlayerPrefs::GetString(Key());
    if (PlayerDataCodec::IsBlank(text)) return CreateFresh(options);
    Log::Info("DATAJSON: " + text);
    stored = PlayerDataCodec::Decode(text);
    if (stored.IsClean()) return std::move(*stored.record);
  } else {
    // Not written by the game (the support tool can store any type): still kept, not dropped.
    text = PlayerPrefs::GetAsText(Key());
    stored.problems.push_back(std::string("/: stored as ") + PlayerPrefs::TypeName(storedType) +
                              ", not as a text; not a record");
  }

  const std::string asideKey = SetAside(text, now);
  Log::ErrorF("The saved player record under \"{}\" could not be read as written ({}); the text is kept under \"{}\"",
              Key(), JoinProblems(stored.problems), asideKey);

  const std::string copy = PlayerPrefs::GetString(LastGoodKey());
  if (!PlayerDataCodec::IsBlank(copy)) {
    PlayerDataCodec::Result good = PlayerDataCodec::Decode(copy);
    if (good.IsClean()) {
      Log::ErrorF("Loaded the last good copy of the player record from \"{}\"", LastGoodKey());
      return std::move(*good.record);
    }
    Log::ErrorF("The last good copy under \"{}\" cannot be read either ({})", LastGoodKey(),
                JoinProblems(good.problems));
  }
  if (stored.record) {
    Log::Error("Loaded what could be read of the saved player record; unreadable fields start fresh");
    return std::move(*stored.record);
  }
  Log::Error("Starting with a fresh player record");
  return CreateFresh(options);
}

void PlayerDataStore::Save(const PlayerData& record) {
  std::string text = PlayerDataCodec::Encode(record);
  PlayerDataCodec::Result check = PlayerDataCodec::Decode(text);
  if (!check.IsClean() && check.record) {
    // A field the game itself set to something unreadable: saving it would make the next start
    // fall back to an older copy and lose the rest of the progress. The field starts fresh.
    Log::ErrorF("The player record holds fields that would not read back ({}); they are saved with fresh values",
                JoinProblems(check.problems));
    text = PlayerDataCodec::Encode(*check.record);
    check = PlayerDataCodec::Decode(text);
  }
  PlayerPrefs::SetString(Key(), text);
  if (!check.IsClean()) {
    Log::ErrorF("The saved player record cannot be read back ({}); the last good copy is kept",
                JoinProblems(check.problems));
    return;
  }
  PlayerPrefs::SetString(LastGoodKey(), text);
}

#include "data/PlayerDataStore.h"

#include <fmt/format.h>

#include <optional>

#include "data/KeyString.h"
#include "data/PlayerDataCheck.h"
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

// Mends what the game never writes, logging each field. True when something was mended.
bool MendLogged(PlayerData& record, const std::string& from) {
  const std::vector<std::string> mended = PlayerDataCheck::Mend(record);
  for (const std::string& m : mended) Log::ErrorF("The saved player record under \"{}\" held {}", from, m);
  return !mended.empty();
}

// The last good copy, mended, when it reads cleanly.
std::optional<PlayerData> LastGoodCopy() {
  const std::string copy = PlayerPrefs::GetString(PlayerDataStore::LastGoodKey());
  if (PlayerDataCodec::IsBlank(copy)) return std::nullopt;
  PlayerDataCodec::Result good = PlayerDataCodec::Decode(copy);
  if (!good.IsClean()) {
    Log::ErrorF("The last good copy under \"{}\" cannot be read either ({})", PlayerDataStore::LastGoodKey(),
                JoinProblems(good.problems));
    return std::nullopt;
  }
  MendLogged(*good.record, PlayerDataStore::LastGoodKey());
  return std::move(*good.record);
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
    if (PlayerDataCodec::IsBlank(text)) {
      // An emptied main record next to a good copy is a lost record, not a new player (and a
      // fresh record saved now would overwrite the copy too). Deleting the data on purpose
      // clears the copy as well.
      if (!options.deleteData && PlayerPrefs::HasKey(LastGoodKey()))
        if (std::optional<PlayerData> copy = LastGoodCopy()) {
          Log::ErrorF("The saved player record under \"{}\" is {}; loaded the last good copy from \"{}\"", Key(),
                      storedType == PrefType::None && !PlayerPrefs::HasKey(Key()) ? "missing" : "empty", LastGoodKey());
          return std::move(*copy);
        }
      return CreateFresh(options);
    }
    Log::Info("DATAJSON: " + text);
    stored = PlayerDataCodec::Decode(text);
    if (stored.IsClean()) {
      // Values the game never writes are mended; the text as it was is kept aside, and the
      // last good copy is only replaced when the game saves the mended record.
      if (MendLogged(*stored.record, Key()))
        Log::ErrorF("The player record as stored is kept under \"{}\"", SetAside(text, now));
      return std::move(*stored.record);
    }
  } else {
    // Not written by the game (the support tool can store any type): still kept, not dropped.
    text = PlayerPrefs::GetAsText(Key());
    stored.problems.push_back(std::string("/: stored as ") + PlayerPrefs::TypeName(storedType) +
                              ", not as a text; not a record");
  }

  const std::string asideKey = SetAside(text, now);
  Log::ErrorF("The saved player record under \"{}\" could not be read as written ({}); the text is kept under \"{}\"",
              Key(), JoinProblems(stored.problems), asideKey);

  if (std::optional<PlayerData> copy = LastGoodCopy()) {
    Log::ErrorF("Loaded the last good copy of the player record from \"{}\"", LastGoodKey());
    return std::move(*copy);
  }
  if (stored.record) {
    Log::Error("Loaded what could be read of the saved player record; unreadable fields start fresh");
    MendLogged(*stored.record, Key());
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

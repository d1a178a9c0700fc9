#pragma once
// The game's texts in the player's language. Terms are the English keys the code asks for
// ("not enough", "level"); the table gives each term's text per language.
//
// The table is one JSON file, content/i18n/terms.json, so a missing translation shows up
// next to the ones that exist:
//   {
//     "languages": [ { "name": "ENGLISH", "aliases": ["English", "en"], "native": "English" }, ... ],
//     "terms": { "not enough": { "ENGLISH": "not enough", "VIETNAMESE": "không đủ", ... }, ... }
//   }
// Languages are named as the settings store them ("ENGLISH", "VIETNAMESE", "KOREA", ...);
// SetLanguage also takes the aliases ("Vietnamese", "vi") and ignores letter case.
//
// Get(term) looks in the current language, then in English, then gives the term itself.
// A translation may hold placeholders such as "{MAP_LEVEL}": each is offered to the
// callback of the call, then to the global parameter callback; an answer replaces it,
// no answer leaves it as written.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Component;

class Localization {
 public:
  using ParameterCallback = std::function<std::optional<std::string>(std::string_view name)>;

  static constexpr std::string_view kEnglish = "ENGLISH";

  // Reads the table from a file, replacing the loaded one. On a broken file the error names
  // the file and the place, nothing loaded so far is lost and false is returned. Entries
  // with a wrong shape are reported and skipped; the rest of the file is used.
  static bool Load(const std::filesystem::path& file);
  static bool LoadJson(const nlohmann::json& table, std::string_view sourceName);
  // i18n/terms.json of the content folder; loaded on first use when nothing else was.
  static std::filesystem::path DefaultTablePath();

  static std::string Get(std::string_view term);
  static std::string Get(std::string_view term, const ParameterCallback& parameters);
  static bool HasTerm(std::string_view term);
  // The translation in a given language only (no fallback, no placeholders).
  static std::optional<std::string> Find(std::string_view term, std::string_view language);

  // By name or alias, any letter case. An unknown name keeps the language, logs an error
  // and returns false. Setting the same language again still tells the listeners.
  static bool SetLanguage(std::string_view name);
  static const std::string& CurrentLanguage();
  static std::optional<std::string> CanonicalName(std::string_view nameOrAlias);
  static std::vector<std::string> Languages();
  // The language's own name for itself ("Tiếng Việt"), or its name when none is given.
  static std::string NativeName(std::string_view language);

  static void SetParameterCallback(ParameterCallback callback);
  // Replaces the placeholders of `text` ("{NAME}": letters, digits and '_').
  static std::string ApplyParameters(std::string_view text, const ParameterCallback& parameters);

  // Told after every language change and table load, while `owner` lives. Returns an id
  // for Unsubscribe; a destroyed owner's entry is dropped by itself.
  static uint64_t Subscribe(Component* owner, std::function<void()> onChange);
  static void Unsubscribe(uint64_t id);
  // Bumped with every notification; texts compare it to know they are current.
  static uint64_t Version();

  // Forgets the table, the language (back to English) and the callbacks (tests).
  static void ResetForTests();
};

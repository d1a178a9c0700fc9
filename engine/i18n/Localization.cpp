/*
 * Keeps the game's translated texts in one shared state and turns a term into the text of the
 * current language. A JSON table is checked into local containers and then replaces the old one as
 * a whole, so a rejected table changes nothing. Most lookups first try to load the default table
 * if none is there yet. A lookup falls back from the current language to English and then to the
 * term itself, and fills {name} placeholders through callbacks. A new table or a language change
 * raises the version and calls the subscribers whose owners still exist.
 */
#include "engine/i18n/Localization.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/content/ContentLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace {

using Json = nlohmann::json;

struct LanguageInfo {
  std::string name;
  std::vector<std::string> aliases;
  std::string native;
};

// Lives as long as its owner or until Unsubscribe. An entry whose owner is gone stays in the list,
// uncalled, until the end of the next Notify.
struct Subscription {
  uint64_t id;
  Ref<Component> owner;
  std::function<void()> onChange;
};

struct State {
  bool loaded = false;
  // Set before the default table is read, so a missing or bad file is tried and reported once, not
  // on every lookup.
  bool triedDefault = false;
  std::vector<LanguageInfo> languages;
  // Term first, then language name, then text. Both keys are matched exactly, including case.
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> terms;
  std::string current{Localization::kEnglish};
  Localization::ParameterCallback global;
  std::vector<Subscription> subscriptions;
  uint64_t nextId = 1;
  // Goes up on every Notify, so text cached under an older number can be recognised as stale.
  uint64_t version = 1;
  // Pairs of term and language already warned about, since the same text may be looked up many
  // times.
  std::set<std::pair<std::string, std::string>> reportedMissing;
};

State& S() {
  static State state;
  return state;
}

// Compares byte by byte. The casts matter because std::tolower is undefined for negative char
// values, which UTF-8 bytes can give.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Words for the log messages. The default case takes the signed, unsigned and floating number
// kinds together.
std::string TypeName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "a number";
  }
}

void EnsureLoaded() {
  State& s = S();
  if (s.loaded || s.triedDefault) return;
  s.triedDefault = true;
  Localization::Load(Localization::DefaultTablePath());
}

// The version rises before the first call, so a listener that reads it sees the new number. Ids
// are collected up front and looked up again one by one, because a listener may change the list;
// one subscribed during the round is not called in it.
void Notify() {
  State& s = S();
  ++s.version;
  std::vector<uint64_t> ids;
  for (const Subscription& sub : s.subscriptions) ids.push_back(sub.id);
  for (uint64_t id : ids) {
    // A listener may unsubscribe others (or itself) while being told.
    auto it = std::find_if(s.subscriptions.begin(), s.subscriptions.end(), [id](const Subscription& x) { return x.id == id; });
    if (it == s.subscriptions.end() || !it->owner) continue;
    // A copy, because the listener may remove its own entry or make the vector grow while it runs.
    std::function<void()> fn = it->onChange;
    fn();
  }
  std::erase_if(s.subscriptions, [](const Subscription& x) { return !x.owner; });
}

bool IsParameterChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

std::filesystem::path Localization::DefaultTablePath() { return ContentLoader::PathOf("i18n/terms.json"); }

bool Localization::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::ErrorF("localisation: cannot read the term table \"{}\"", file.string());
    return false;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value instead of being
  // thrown.
  Json table = Json::parse(in, nullptr, false);
  if (table.is_discarded()) {
    Log::ErrorF("localisation: \"{}\" is not valid JSON; the term table was not changed", file.string());
    return false;
  }
  return LoadJson(table, file.string());
}

// Faults in the overall shape reject the table; a fault in a single language, alias or text is
// logged and only that entry is left out.
bool Localization::LoadJson(const Json& table, std::string_view sourceName) {
  const auto fail = [&](std::string_view what) {
    Log::ErrorF("localisation: {}: {}; the term table was not changed", sourceName, what);
    return false;
  };
  if (!table.is_object()) return fail("expected an object at the top, got " + TypeName(table));
  // The contains test must come first: operator[] on a const Json may not be used with a key that
  // is absent.
  if (!table.contains("languages") || !table["languages"].is_array())
    return fail("\"languages\" must be an array of languages");
  if (!table.contains("terms") || !table["terms"].is_object()) return fail("\"terms\" must be an object of terms");
  for (const auto& [key, value] : table.items())
    if (key != "languages" && key != "terms") Log::ErrorF("localisation: {} at /{}: unknown key, ignored", sourceName, key);

  std::vector<LanguageInfo> languages;
  const Json& langs = table["languages"];
  for (size_t i = 0; i < langs.size(); ++i) {
    const Json& l = langs[i];
    const std::string where = "/languages/" + std::to_string(i);
    if (!l.is_object() || !l.contains("name") || !l["name"].is_string() || l["name"].get<std::string>().empty()) {
      Log::ErrorF("localisation: {} at {}: a language needs a \"name\" string; skipped", sourceName, where);
      continue;
    }
    LanguageInfo info;
    info.name = l["name"].get<std::string>();
    const bool duplicate = std::any_of(languages.begin(), languages.end(),
                                       [&](const LanguageInfo& o) { return EqualsNoCase(o.name, info.name); });
    if (duplicate) {
      Log::ErrorF("localisation: {} at {}: language \"{}\" is listed twice; skipped", sourceName, where, info.name);
      continue;
    }
    for (const auto& [key, value] : l.items()) {
      if (key == "name") continue;
      if (key == "native" && value.is_string()) {
        info.native = value.get<std::string>();
      } else if (key == "aliases" && value.is_array()) {
        for (size_t a = 0; a < value.size(); ++a) {
          if (value[a].is_string()) info.aliases.push_back(value[a].get<std::string>());
          else Log::ErrorF("localisation: {} at {}/aliases/{}: expected a string, got {}", sourceName, where, a, TypeName(value[a]));
        }
      } else {
        Log::ErrorF("localisation: {} at {}/{}: unknown key or wrong type ({}), ignored", sourceName, where, key, TypeName(value));
      }
    }
    languages.push_back(std::move(info));
  }
  // Exact comparison, unlike the duplicate test above: with a language "French", texts under
  // "french" are ignored as unknown.
  const auto known = [&](const std::string& name) {
    return std::any_of(languages.begin(), languages.end(), [&](const LanguageInfo& o) { return o.name == name; });
  };
  if (!known(std::string(kEnglish)))
    Log::ErrorF("localisation: {}: no \"{}\" language; missing translations show their terms", sourceName, kEnglish);

  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> terms;
  for (const auto& [term, texts] : table["terms"].items()) {
    const std::string where = "/terms/" + term;
    if (!texts.is_object()) {
      Log::ErrorF("localisation: {} at {}: expected an object of translations, got {}; skipped", sourceName, where, TypeName(texts));
      continue;
    }
    // Creates the entry even if no text below is accepted, so HasTerm is true for such a term.
    auto& entry = terms[term];
    for (const auto& [language, text] : texts.items()) {
      if (!known(language)) {
        Log::ErrorF("localisation: {} at {}/{}: unknown language; ignored", sourceName, where, language);
        continue;
      }
      if (!text.is_string()) {
        Log::ErrorF("localisation: {} at {}/{}: expected a string, got {}; ignored", sourceName, where, language, TypeName(text));
        continue;
      }
      entry[language] = text.get<std::string>();
    }
  }

  State& s = S();
  s.languages = std::move(languages);
  s.terms = std::move(terms);
  // Must be set before CanonicalName below, which calls EnsureLoaded and could otherwise load the
  // default table over this one.
  s.loaded = true;
  s.reportedMissing.clear();
  if (!CanonicalName(s.current)) {
    Log::WarningF("localisation: {} has no language \"{}\"; back to {}", sourceName, s.current, kEnglish);
    s.current = std::string(kEnglish);
  }
  Notify();
  return true;
}

// An empty translation counts as missing, so Get goes on to its fallback.
std::optional<std::string> Localization::Find(std::string_view term, std::string_view language) {
  EnsureLoaded();
  const State& s = S();
  auto t = s.terms.find(std::string(term));
  if (t == s.terms.end()) return std::nullopt;
  auto l = t->second.find(std::string(language));
  if (l == t->second.end() || l->second.empty()) return std::nullopt;
  return l->second;
}

bool Localization::HasTerm(std::string_view term) {
  EnsureLoaded();
  return S().terms.count(std::string(term)) != 0;
}

std::string Localization::Get(std::string_view term) { return Get(term, nullptr); }

// The term itself also goes through the placeholders when it is shown for want of a text. Each
// missing term is warned about once per language until another table is loaded.
std::string Localization::Get(std::string_view term, const ParameterCallback& parameters) {
  EnsureLoaded();
  State& s = S();
  std::optional<std::string> text = Find(term, s.current);
  if (!text && s.current != kEnglish) text = Find(term, kEnglish);
  if (!text) {
    if (s.reportedMissing.emplace(std::string(term), s.current).second)
      Log::WarningF("localisation: no text for the term \"{}\" in {} or {}; the term is shown", term, s.current, kEnglish);
    text = std::string(term);
  } else if (!Find(term, s.current) && s.reportedMissing.emplace(std::string(term), s.current).second) {
    Log::WarningF("localisation: the term \"{}\" has no {} text; the English one is shown", term, s.current);
  }
  return ApplyParameters(*text, parameters);
}

// The call's own callback is asked first, then the global one; a placeholder neither knows stays
// in the text with its braces. Inserted values are not scanned again, so braces inside them stay
// literal.
std::string Localization::ApplyParameters(std::string_view text, const ParameterCallback& parameters) {
  const ParameterCallback& global = S().global;
  if (!parameters && !global) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find('{', pos);
    if (open == std::string_view::npos) break;
    size_t close = open + 1;
    while (close < text.size() && IsParameterChar(text[close])) ++close;
    // Not a placeholder: copy up to and including this brace and search on right after it. In
    // "{x{name}" the first brace fails at the second one, "{x" is kept as text, and {name} is
    // still replaced. "{}" stays as it is.
    if (close >= text.size() || text[close] != '}' || close == open + 1) {
      out.append(text.substr(pos, open + 1 - pos));
      pos = open + 1;
      continue;
    }
    const std::string_view name = text.substr(open + 1, close - open - 1);
    std::optional<std::string> value;
    if (parameters) value = parameters(name);
    if (!value && global) value = global(name);
    out.append(text.substr(pos, open - pos));
    if (value) out.append(*value);
    else out.append(text.substr(open, close + 1 - open));
    pos = close + 1;
  }
  out.append(text.substr(std::min(pos, text.size())));
  return out;
}

// Languages are tried in table order, each by name and then by aliases, so the earlier language
// wins if two share an alias.
std::optional<std::string> Localization::CanonicalName(std::string_view nameOrAlias) {
  EnsureLoaded();
  for (const LanguageInfo& l : S().languages) {
    if (EqualsNoCase(l.name, nameOrAlias)) return l.name;
    for (const std::string& a : l.aliases)
      if (EqualsNoCase(a, nameOrAlias)) return l.name;
  }
  return std::nullopt;
}

// Subscribers are told even if the language is the one already set. An unknown name changes
// nothing and tells nobody.
bool Localization::SetLanguage(std::string_view name) {
  std::optional<std::string> canonical = CanonicalName(name);
  State& s = S();
  if (!canonical) {
    Log::ErrorF("localisation: unknown language \"{}\"; the language stays {}", name, s.current);
    return false;
  }
  s.current = *canonical;
  Notify();
  return true;
}

// Refers to the live state, so the string changes with the next switch; copy it to keep the old
// name. Does not load the table.
const std::string& Localization::CurrentLanguage() { return S().current; }

std::vector<std::string> Localization::Languages() {
  EnsureLoaded();
  std::vector<std::string> out;
  for (const LanguageInfo& l : S().languages) out.push_back(l.name);
  return out;
}

// Looks at names only, not aliases. Without a native name the plain name is given, and an unknown
// language comes back as passed in.
std::string Localization::NativeName(std::string_view language) {
  EnsureLoaded();
  for (const LanguageInfo& l : S().languages)
    if (EqualsNoCase(l.name, language)) return l.native.empty() ? l.name : l.native;
  return std::string(language);
}

void Localization::SetParameterCallback(ParameterCallback callback) { S().global = std::move(callback); }

// The callback is not called at once, only from the next Notify on. Ids start at 1.
uint64_t Localization::Subscribe(Component* owner, std::function<void()> onChange) {
  State& s = S();
  const uint64_t id = s.nextId++;
  s.subscriptions.push_back({id, Ref<Component>(owner), std::move(onChange)});
  return id;
}

void Localization::Unsubscribe(uint64_t id) {
  std::erase_if(S().subscriptions, [id](const Subscription& x) { return x.id == id; });
}

uint64_t Localization::Version() { return S().version; }

// Drops table, callbacks and subscriptions, and lets the default table be tried again. The version
// is carried over and raised, because starting again at 1 could match a number a cache still
// holds.
void Localization::ResetForTests() {
  State& s = S();
  const uint64_t version = s.version;
  s = State{};
  s.version = version + 1;
}

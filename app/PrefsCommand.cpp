/*
 * Opens the preference store, carries out one list, get, set or delete, then saves and closes it.
 * A refused action prints one line on the error stream and turns the exit code to 1, but still
 * runs through the shared save and close at the end; only a store that fails to open returns
 * early. Set goes through StoreTyped, which checks the new text against the type already stored.
 */
#include "app/PrefsCommand.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/NumberParse.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

// A key that already holds a number or a flag keeps its type, so the game still reads it;
// only new keys and text keys take the text as it stands.
std::string StoreTyped(const std::string& key, const std::string& text) {
  // Returns empty once the value is stored; otherwise nothing is stored and the result says what
  // the text should have been.
  const PrefType type = PlayerPrefs::TypeOf(key);
  const char* end = text.data() + text.size();
  switch (type) {
    case PrefType::Int: {
      int v = 0;
      auto [p, ec] = std::from_chars(text.data(), end, v);
      // from_chars stops at the first character it cannot use, so "12abc" parses as 12 with p
      // short of end and is refused. Empty or out-of-range text sets ec.
      if (ec != std::errc() || p != end) return "a whole number";
      PlayerPrefs::SetInt(key, v);
      return {};
    }
    case PrefType::Float: {
      float v = 0;
      auto [p, ec] = NumberParse::FromChars(text.data(), end, v);
      if (ec != std::errc() || p != end || !std::isfinite(v)) return "a number";
      PlayerPrefs::SetFloat(key, v);
      return {};
    }
    case PrefType::Bool:
      if (text != "true" && text != "false") return "true or false";
      PlayerPrefs::SetBool(key, text == "true");
      return {};
    case PrefType::String:
    case PrefType::None: PlayerPrefs::SetString(key, text); return {};
  }
  return {};
}

}  // namespace

std::string PrefsCommand::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // Escaping the backslash itself keeps a real tab, written \t, apart from a backslash
      // followed by the letter t, written \\t.
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: {
        // Where char is signed, a byte from 0x80 up is negative and would pass the < 0x20 test; as
        // unsigned it is copied unchanged, so UTF-8 text stays readable.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
          out += fmt::format("\\x{:02x}", u);
        else
          out += c;
      }
    }
  }
  return out;
}

std::string PrefsCommand::ListLine(const std::string& key) {
  return fmt::format("{}\t{}\t{}", Escape(key), PlayerPrefs::TypeName(PlayerPrefs::TypeOf(key)),
                     Escape(PlayerPrefs::GetAsText(key)));
}

int PrefsCommand::Run(const CommandLineOptions::Prefs& prefs, const std::filesystem::path& dataDir, std::ostream& out,
                      std::ostream& err) {
  if (!PlayerPrefs::Open(dataDir)) {
    err << "prefs: cannot use the preferences in " << dataDir.string() << "\n";
    return 1;
  }
  int code = 0;
  switch (prefs.action) {
    case CommandLineOptions::PrefsAction::List:
      for (const std::string& key : PlayerPrefs::Keys()) out << ListLine(key) << "\n";
      break;
    case CommandLineOptions::PrefsAction::Get:
      if (!PlayerPrefs::HasKey(prefs.key)) {
        err << "prefs get: no key '" << Escape(prefs.key) << "'\n";
        code = 1;
      } else if (PlayerPrefs::TypeOf(prefs.key) == PrefType::None) {
        // Stored, but not as anything the game can read: an empty line would pass for a value.
        err << "prefs get: the value of '" << Escape(prefs.key) << "' cannot be read\n";
        code = 1;
      } else {
        out << PlayerPrefs::GetAsText(prefs.key) << "\n";
      }
      break;
    case CommandLineOptions::PrefsAction::Set:
      if (PlayerPrefs::HasKey(prefs.key) && PlayerPrefs::TypeOf(prefs.key) == PrefType::None) {
        // Its type is unknown, so any text might turn a number or a flag into a string.
        err << "prefs set: the value of '" << Escape(prefs.key)
            << "' cannot be read, so its type is unknown; 'prefs delete' it first to store a new value\n";
        code = 1;
      } else if (std::string wanted = StoreTyped(prefs.key, prefs.value); !wanted.empty()) {
        // Reached only for whole-number, number and flag keys, since text keys and new keys accept
        // any text.
        err << "prefs set: '" << Escape(prefs.key) << "' holds a " << PlayerPrefs::TypeName(PlayerPrefs::TypeOf(prefs.key))
            << " value; '" << Escape(prefs.value) << "' is not " << wanted << "\n";
        code = 1;
      }
      break;
    case CommandLineOptions::PrefsAction::Delete:
      if (!PlayerPrefs::HasKey(prefs.key)) {
        err << "prefs delete: no key '" << Escape(prefs.key) << "'\n";
        code = 1;
      } else {
        PlayerPrefs::DeleteKey(prefs.key);
      }
      break;
  }
  // Runs after list and get as well. Changes still pending after Save are how a failed write
  // shows, and they turn a successful action into exit code 1.
  PlayerPrefs::Save();
  if (PlayerPrefs::HasUnsavedChanges()) {
    err << "prefs: the change could not be written to " << PlayerPrefs::FilePath().string() << "\n";
    code = 1;
  }
  PlayerPrefs::Close();
  return code;
}

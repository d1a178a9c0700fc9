#pragma once
// `rollquest prefs ...`: reads and edits the preference store from outside the game, for
// support and scripts. Values are printed raw by `get`; `list` prints one line per key.
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "app/CommandLine.h"

class PrefsCommand {
 public:
  // Opens the store in dataDir, runs the action, closes the store; returns the exit code
  // (0 done, 1 missing key, unusable value or store).
  static int Run(const CommandLineOptions::Prefs& prefs, const std::filesystem::path& dataDir, std::ostream& out,
                 std::ostream& err);
  // One `list` line: KEY<TAB>TYPE<TAB>VALUE with \\, tab, newline, carriage return and other
  // control bytes escaped, so every key stays on one line.
  static std::string ListLine(const std::string& key);
  static std::string Escape(std::string_view text);
};

#pragma once
// The game's command line: options for players, testers and tools, and the `prefs` support
// subcommand. Parsing never exits or prints; main() decides what to do with the result.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"

struct CommandLineOptions {
  enum class PrefsAction { List, Get, Set, Delete };
  struct Prefs {
    PrefsAction action = PrefsAction::List;
    std::string key;
    std::string value;  // set only
  };

  bool help = false;
  bool headless = false;
  std::optional<double> seconds;  // of game time; >= 0
  std::optional<std::filesystem::path> dataDir;
  std::optional<int> level;  // global level index, >= 0
  std::optional<std::filesystem::path> replay;
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> screenshot;
  std::optional<DateTime> clock;  // a real local moment
  std::optional<std::string> scene;
  bool trace = false;
  // The network switch: the advert services see no network.
  bool offline = false;
  // Pixels of the window, or of what a headless run draws.
  std::optional<std::pair<int, int>> size;
  bool profile = false;  // frame times and start-up figures in the summary line
  bool checkContent = false;  // check every level, prefab, scene and replay, then exit

  // Tester switches of the game's root configuration.
  std::optional<int> testLevel;  // test-level mode with this zero-based global level index
  bool deleteData = false;
  bool testAds = false;
  bool noLog = false;
  bool verbose = false;
  bool testMode = false;

  std::optional<Prefs> prefs;  // the `prefs` subcommand instead of the game
};

class CommandLine {
 public:
  struct Result {
    CommandLineOptions options;
    std::string error;  // empty when the command line is good; else one line naming the option and value
    bool Ok() const { return error.empty(); }
  };

  // args excludes the program name.
  static Result Parse(const std::vector<std::string>& args);
  static Result Parse(int argc, char** argv);
  static std::string Usage();
  // "2026-12-23T10:00:00" → the moment, or nothing when the text is not a real local time.
  static std::optional<DateTime> ParseClock(std::string_view text);
};

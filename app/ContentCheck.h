#pragma once
// `rollquest --check-content`: loads every level, prefab and scene of the content folder the
// game would use, checks that each level can be played and won (its Map names a ball and a
// gate, the number in the file matches its name, a fall-out zone lies under it) and plays
// each level's replay headless in this process, which must win. Every problem is one line
// on the error stream (file, JSON path, what is wrong); the exit code is 1 when there is
// any, else 0 with one summary line.
#include <filesystem>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "core/Theme.h"
#include "data/LevelsTheme.h"

class ContentCheck {
 public:
  struct Totals {
    int levels = 0;
    int prefabs = 0;
    int scenes = 0;
    int replaysWon = 0;
    double replaySimSeconds = 0.0;  // game time of every replay played
  };

  // Checks the content under `root` (a content folder: levels/, prefabs/, scenes/, replays/).
  explicit ContentCheck(std::filesystem::path root);
  // The whole check; returns the exit code.
  static int Run(const std::filesystem::path& root, std::ostream& out, std::ostream& err);

  // Each part adds to Problems(); a problem seen before (a broken prefab that several files
  // use) is kept once.
  void CheckTemplates(const std::string& folder, int& count);
  void CheckLevels();
  void CheckReplayLevels();  // replays whose level file does not exist

  const std::vector<std::string>& Problems() const { return problems; }
  const Totals& Counts() const { return totals; }

  // A replay may run this long past its last control before it counts as not winning: the
  // gate takes three seconds, a coasting ball a few more.
  static constexpr double kSecondsAfterLastControl = 30.0;
  static constexpr double kMaxReplaySeconds = 300.0;

 private:
  // `entry` is the catalog's reading of the file (nullptr: the catalog refused it, and said why).
  void CheckLevel(::Theme theme, const std::filesystem::path& file, const LevelsTheme::MapFile* entry);
  void CheckReplay(const std::filesystem::path& levelFile, int global);
  void Add(std::string problem);
  std::string Shown(const std::filesystem::path& file) const;

  std::filesystem::path root;
  std::filesystem::path dataDir;  // a scratch player record for the replays
  std::vector<std::string> problems;
  std::set<std::string> seen;
  std::set<std::string> levelStems;  // "GrassField_03" for every level file found
  Totals totals;
};

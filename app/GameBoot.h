#pragma once
// The seam between the program and the game: registers the scenes, applies the tester
// switches, starts the first scene (or a level, or a named scene such as "demo"), and
// passes focus changes and the quit notice on to the game.
#include <cstdint>
#include <optional>
#include <string>

class GameBoot {
 public:
  struct Settings {
    std::optional<std::string> scene;  // a registered scene by name instead of the normal boot
    std::optional<int> level;  // start this global level directly
    std::optional<int> testLevel;
    bool deleteData = false;
    bool testAds = false;
    bool noLog = false;
    bool testMode = false;
  };

  // False (with the reason on standard error) when the run cannot start.
  // Exit code of a start that failed: the command line named a level the game does not have.
  static constexpr int kNoSuchLevel = 2;
  // False when the game cannot start; `exitCode` then says how the program should end.
  static bool Start(const Settings& settings, int& exitCode);
  static void FocusChanged(bool focused);
  static void Quit();
  // Writes the player record now (the browser build does at every scene change and when the
  // page is hidden: a tab can be closed without any other warning).
  static void SaveRecord();

  // For measuring a run: the level scene is the active one; the id of the level map now
  // copied in (0: none), which changes whenever another map comes in.
  static bool InLevelScene();
  static uint64_t LevelMapId();

  static constexpr int kDemoSceneIndex = 100;
  // The theme showcases take the six indices from here.
  static constexpr int kThemeSceneIndex = 101;
};

#pragma once
// The root configuration: one object that lives for the whole run and carries the
// testers' switches. Its values come from content/config/root.json and can be overridden
// from the command line (the app passes what it parsed to ApplyOverrides, before or after
// the root exists).
//
//   { "testLevel": false, "levelTest": 0, "isTestADS": false, "enableLog": false,
//     "deleteData": false, "testMode": false, "listTestTheme": ["GrassField"],
//     "lastTestThemeLevel": 0 }
//
// A key that is unknown or has a value of the wrong kind is reported with the file and
// the key, and that switch keeps its default; the rest of the file still counts.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/RecordOptions.h"
#include "core/Theme.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class RootManager : public Component {
  RQ_COMPONENT(RootManager)

 public:
  // Test-level mode: the home page's start plays `levelTest` without spending a heart.
  bool testLevel = false;
  // Zero-based global level index of test-level mode.
  int32_t levelTest = 0;
  // Read by the ad rules: no interstitials or banners, every rewarded video succeeds.
  bool isTestADS = false;
  // True switches the diagnostic log OFF (the name is the game's own).
  bool enableLog = false;
  // Erase every stored preference at start-up and discard the saved player record.
  bool deleteData = false;
  // A fresh player record gets its theme progress from the two fields below.
  bool testMode = false;
  std::vector<Theme> listTestTheme;
  // Progress of the last theme of listTestTheme (the others get 29).
  int32_t lastTestThemeLevel = 0;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("testLevel", &RootManager::testLevel);
    f.Add("levelTest", &RootManager::levelTest);
    f.Add("isTestADS", &RootManager::isTestADS);
    f.Add("enableLog", &RootManager::enableLog);
    f.Add("deleteData", &RootManager::deleteData);
    f.Add("testMode", &RootManager::testMode);
    f.Add("listTestTheme", &RootManager::listTestTheme);
    f.Add("lastTestThemeLevel", &RootManager::lastTestThemeLevel);
  }

  // The surviving root, or nullptr before it exists (no warning: callers check).
  static RootManager* Instance();

  // The switches of the command line. Only switches that are given change anything (a
  // command line cannot turn off what the file turned on). Kept for a root made later.
  static void ApplyOverrides(std::optional<int> testLevel, bool deleteData, bool testAds, bool noLog, bool testMode);
  // Forgets the command-line switches (tests).
  static void ClearOverrides();
  // content/config/root.json of the content folder.
  static std::filesystem::path DefaultConfigPath();

  // Reads the switches from a file; false (with the file and the problem in the log) when
  // it is missing or broken, in which case nothing changes.
  bool LoadConfig(const std::filesystem::path& file);

  // How the player record starts, from the switches.
  RecordOptions GetRecordOptions() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Overrides {
    std::optional<int> testLevel;
    bool deleteData = false;
    bool testAds = false;
    bool noLog = false;
    bool testMode = false;
  };
  static Overrides& PendingOverrides();
  void Apply(const Overrides& overrides);
  void CheckValues();
  // Hands the record switches to the data manager before it first loads the record.
  void PushRecordOptions() const;

  bool configured = false;
};

/*
 * Holds the start-up switches and hands them to the player record and the log. In Awake the first
 * root registers itself as the service, reads the configuration file, lays the pending overrides
 * over it, checks the ranges and pushes the record options; Start then sets the log and pushes
 * again. Overrides are kept by the world, so ApplyOverrides can be called before a root exists,
 * and with a live root it repeats the same apply, check and push.
 */
#include "core/RootManager.h"

#include <algorithm>

#include "core/IPlayerRecord.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

RQ_REGISTER_COMPONENT(RootManager)

namespace {
// Levels within a theme are numbered 0..29.
constexpr int32_t kLastLevelOfTheme = 29;

}  // namespace

RootManager* RootManager::Instance() { return World::Get().Services().Get<RootManager>(); }

// Kept by the world: switches given before the root configuration woke wait there.
RootManager::Overrides& RootManager::PendingOverrides() { return World::Get().Services().State<Overrides>(); }

void RootManager::ApplyOverrides(std::optional<int> testLevel, bool deleteData, bool testAds, bool noLog,
                                 bool testMode) {
  Overrides& pending = PendingOverrides();
  if (testLevel) pending.testLevel = testLevel;
  // Flags only accumulate: passing false leaves an earlier true in place, while a new test level
  // replaces the old one.
  pending.deleteData |= deleteData;
  pending.testAds |= testAds;
  pending.noLog |= noLog;
  pending.testMode |= testMode;
  if (RootManager* root = Instance()) {
    root->Apply(pending);
    root->CheckValues();
    root->PushRecordOptions();
    // Before Start the log is left alone, because Start sets it from the same flag.
    if (root->HasStarted()) Log::SetEnabled(!root->enableLog);
  }
}

// Empties only what is pending; switches already applied to a root stay as they are.
void RootManager::ClearOverrides() { PendingOverrides() = Overrides{}; }

std::filesystem::path RootManager::DefaultConfigPath() { return ContentLoader::PathOf("config/root.json"); }

// False also covers a file with some bad fields, although its good fields have been taken over by
// then.
bool RootManager::LoadConfig(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) {
    Log::WarningF("RootManager: no configuration at {}; the built-in switches are used", file.string());
    return false;
  }
  Json json;
  std::string error;
  if (!ContentLoader::ReadJsonFile(file, json, error)) {
    Log::ErrorF("RootManager: {}; the built-in switches are used", error);
    return false;
  }
  if (!json.is_object()) {
    Log::ErrorF("RootManager: {}: expected an object of switches, got {}; the built-in switches are used",
                file.string(), JsonTypeName(json));
    return false;
  }
  // A list with one bad entry is kept as it was rather than read half.
  const std::vector<Theme> themesBefore = listTestTheme;
  FieldReader reader(file.string());
  ReadFieldList(StaticType().fields, this, json, reader, "RootManager", {"comment"});
  bool themesBroken = false;
  for (const std::string& problem : reader.Errors()) {
    Log::ErrorF("RootManager: {} (that switch keeps its value)", problem);
    // The list is recognised by its path inside the message text, so renaming the field means
    // changing this string too.
    themesBroken |= problem.find("/listTestTheme") != std::string::npos;
  }
  if (themesBroken) listTestTheme = themesBefore;
  CheckValues();
  return reader.Errors().empty();
}

void RootManager::Apply(const Overrides& overrides) {
  // Tests whether a level was given, not its value, so level 0 also turns the mode on.
  if (overrides.testLevel) {
    testLevel = true;
    levelTest = *overrides.testLevel;
  }
  deleteData |= overrides.deleteData;
  isTestADS |= overrides.testAds;
  // A true enableLog silences the log, since its negation goes to SetEnabled; that is why noLog is
  // merged in unnegated.
  enableLog |= overrides.noLog;
  testMode |= overrides.testMode;
}

void RootManager::CheckValues() {
  // A level of -3 becomes 0 with the mode off, so that level 0 is not started by mistake.
  if (levelTest < 0) {
    Log::ErrorF("RootManager: levelTest {} is below 0; test-level mode is off", levelTest);
    levelTest = 0;
    testLevel = false;
  }
  if (lastTestThemeLevel < 0 || lastTestThemeLevel > kLastLevelOfTheme) {
    // Moves to the nearest end: 35 becomes 29 and -2 becomes 0.
    const int32_t kept = std::clamp(lastTestThemeLevel, 0, kLastLevelOfTheme);
    Log::ErrorF("RootManager: lastTestThemeLevel {} is outside 0..{}; {} is used", lastTestThemeLevel,
                kLastLevelOfTheme, kept);
    lastTestThemeLevel = kept;
  }
}

RecordOptions RootManager::GetRecordOptions() const {
  RecordOptions options;
  options.deleteData = deleteData;
  options.testMode = testMode;
  options.listTestTheme = listTestTheme;
  options.lastTestThemeLevel = lastTestThemeLevel;
  return options;
}

void RootManager::PushRecordOptions() const {
  // The data manager may sit on this object and not be awake yet (not in the services).
  IPlayerRecord* data = GetComponent<IPlayerRecord>();
  if (!data) data = World::Get().FindObjectOfType<IPlayerRecord>();
  if (!data) return;
  // A loaded record gets no options; the warning appears only if a switch that would have altered
  // it is on.
  if (data->IsRecordLoaded()) {
    if (deleteData || testMode)
      Log::Warning("RootManager: the player record was loaded before the root configuration; its switches "
                   "take effect from the next start");
    return;
  }
  data->SetRecordOptions(GetRecordOptions());
}

void RootManager::Awake() {
  ServiceContext& services = World::Get().Services();
  RootManager* current = services.Get<RootManager>();
  if (current && current != this) {
    // A second root (a scene that carries one too): the first keeps its switches.
    SetEnabled(false);
    // Returning here keeps the extra root from registering, reading the file or pushing options.
    Destroy(gameObject());
    return;
  }
  DontDestroyOnLoad(gameObject());
  services.Provide<RootManager>(this);
  if (!configured) {
    configured = true;
    LoadConfig(DefaultConfigPath());
    // Must follow LoadConfig: overrides can only switch flags on, so applied last they win over a
    // false in the file. CheckValues then covers both sources.
    Apply(PendingOverrides());
    CheckValues();
  }
  PushRecordOptions();
}

void RootManager::Start() {
  // A root that is not the registered one must not touch the log or the preferences.
  if (Instance() != this) return;
  Log::SetEnabled(!enableLog);
  // Happens only here, so deleteData switched on after Start does not clear the preferences in
  // this run.
  if (deleteData) PlayerPrefs::DeleteAll();
  // The data manager may have been made after the root woke.
  PushRecordOptions();
}

void RootManager::OnDestroy() {
  World::Get().Services().Withdraw<RootManager>(this);
}

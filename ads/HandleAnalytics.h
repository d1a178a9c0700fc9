#pragma once
// The analytics service of the desktop: named events, some with parameters. Each event is
// kept in memory (tests and the headless summary read it) and, while the game's data folder
// is in use (the preference store is open there), appended to analytics.jsonl in that folder
// as one JSON line: {"event":"LEVEL_PLAY_4","time":"2026-12-23T10:00:00"}; parameters go
// under "params": {"event":"ad_impression","params":{"currency":"USD","value":0.0025},...}.
//
// Sending never waits for the service and never fails the caller: a file that cannot be
// written is reported once in the log and the event is still kept in memory.
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <variant>
#include <string>
#include <string_view>
#include <vector>

class HandleAnalytics {
 public:
  static constexpr std::string_view LEVEL_PLAY = "LEVEL_PLAY_";
  static constexpr std::string_view LEVEL_REPLAY = "LEVEL_REPLAY_";
  static constexpr std::string_view LEVEL_SKIP = "LEVEL_SKIP_";
  static constexpr std::string_view LEVEL_WIN = "LEVEL_WIN_";
  static constexpr std::string_view LEVEL_FAIL = "LEVEL_FAIL_";
  static constexpr std::string_view TRY = "TRY_";
  static constexpr std::string_view BUY = "BUY_";
  static constexpr std::string_view INTERSTITIAL_ADS = "INTERSTITIAL_ADS";
  static constexpr std::string_view WATCH_VIDEO = "WATCH_VIDEO";
  static constexpr std::string_view AD_REWAREDVIDEO_OPEN = "AD_REWAREDVIDEO_OPEN";
  static constexpr std::string_view AD_INTERSTITIAL_OPEN = "AD_INTERSTITIAL_OPEN";

  static constexpr std::string_view kFileName = "analytics.jsonl";

  using Param = std::pair<std::string_view, std::variant<std::string_view, double>>;

  static void LogEventWithString(std::string_view eventName);
  // An event with named text and real-number parameters (the advert revenue reports).
  static void LogEvent(std::string_view eventName, std::initializer_list<Param> params);

  // "LEVEL_PLAY_" + the index in plain decimal: LEVEL_PLAY_7.
  static std::string LevelPlayEvent(int levelIndex);
  // A prefix of the results, replays and skips + the index, at least three digits zero-padded:
  // LEVEL_WIN_004, LEVEL_REPLAY_123.
  static std::string LevelEvent(std::string_view prefix, int levelIndex);
  static std::string LevelEventName(std::string_view prefix, int level) { return LevelEvent(prefix, level); }
  // "BUY_" or "TRY_" + the item's name in upper case.
  static std::string ItemEvent(std::string_view prefix, std::string_view itemName);
  // Starts the analytics service (once; the desktop's is ready at once).
  static void Start();

  // Every event sent in this run, oldest first, by name.
  static const std::vector<std::string>& Events();
  // The JSON line of every event with parameters, oldest first (without its time).
  static const std::vector<std::string>& EventsWithParams();
  // The file events go to now, or an empty path while they stay in memory only.
  static std::filesystem::path FilePath();
  static void ClearForTests();
};

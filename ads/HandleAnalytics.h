#pragma once
// STAND-IN for the analytics service: named events with no parameters. Each event is kept
// in memory (tests and the headless summary read it) and, while the game's data folder is
// in use (the preference store is open there), appended to analytics.jsonl in that folder
// as one JSON line: {"event":"LEVEL_PLAY_4","time":"2026-12-23T10:00:00"}.
//
// Sending never waits for the service and never fails the caller: a file that cannot be
// written is reported once in the log and the event is still kept in memory.
#include <filesystem>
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
  static constexpr std::string_view INTERSTITIAL_ADS = "INTERSTITIAL_ADS";
  static constexpr std::string_view WATCH_VIDEO = "WATCH_VIDEO";
  static constexpr std::string_view AD_REWAREDVIDEO_OPEN = "AD_REWAREDVIDEO_OPEN";
  static constexpr std::string_view AD_INTERSTITIAL_OPEN = "AD_INTERSTITIAL_OPEN";

  static constexpr std::string_view kFileName = "analytics.jsonl";

  static void LogEventWithString(std::string_view eventName);
  // The home page's level events carry the level index with at least three digits
  // (LEVEL_WIN_004, LEVEL_REPLAY_123); LEVEL_PLAY_ keeps the plain number.
  static std::string LevelEventName(std::string_view prefix, int level);

  // Every event sent in this run, oldest first.
  static const std::vector<std::string>& Events();
  // The file events go to now, or an empty path while they stay in memory only.
  static std::filesystem::path FilePath();
  static void ClearForTests();
};

/*
 * Sends a named event to memory, the trace, the log and the file, in that order, so the event is
 * already kept when the file fails. Memory holds the bare name; the time goes only into the file's
 * line. LevelEventName just formats a name, which the caller must then log.
 */
#include "ads/HandleAnalytics.h"

#include <fmt/format.h>
#include "engine/core/Trace.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"

namespace {
struct State {
  std::vector<std::string> events;
  std::filesystem::path failedFile;  // reported once
};
// Belongs to the running world, so a reset world starts with none.
State& S() { return World::Get().Services().State<State>(); }
}  // namespace

std::filesystem::path HandleAnalytics::FilePath() {
  // Tests and tools run without an open store; their events must not reach the player's folder.
  if (!PlayerPrefs::IsOpen()) return {};
  return Platform::DataDir() / std::string(kFileName);
}

// Three is a minimum width, so 1234 stays whole, and a minus sign counts towards it: -1 gives -01.
std::string HandleAnalytics::LevelEventName(std::string_view prefix, int level) {
  return fmt::format("{}{:03d}", prefix, level);
}

void HandleAnalytics::LogEventWithString(std::string_view eventName) {
  State& s = S();
  s.events.emplace_back(eventName);
  if (Trace::Enabled()) Trace::Text("analytics", eventName);
  Log::InfoF("ANALYTICS: {}", eventName);
  const std::filesystem::path file = FilePath();
  if (file.empty()) return;
  nlohmann::ordered_json line;
  line["event"] = std::string(eventName);
  line["time"] = DateTime::Now().ToIso();
  std::ofstream out(file, std::ios::app);
  if (out) out << line.dump() << '\n';
  // Compares paths instead of testing a flag, so a failure at a different path is logged again.
  if (!out && s.failedFile != file) {
    s.failedFile = file;
    Log::ErrorF("analytics: cannot append to {}; events stay in memory", file.string());
  }
}

const std::vector<std::string>& HandleAnalytics::Events() { return S().events; }

void HandleAnalytics::ClearForTests() {
  S().events.clear();
  S().failedFile.clear();
}

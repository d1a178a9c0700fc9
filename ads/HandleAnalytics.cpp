#include "ads/HandleAnalytics.h"
#include "engine/core/Trace.h"

#include <cctype>
#include <fmt/format.h>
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
  std::vector<std::string> withParams;
  std::filesystem::path failedFile;  // reported once
  bool started = false;
};
// Belongs to the running world, so a reset world starts with none.
State& S() { return World::Get().Services().State<State>(); }

void Append(nlohmann::ordered_json line) {
  State& s = S();
  const std::filesystem::path file = HandleAnalytics::FilePath();
  if (file.empty()) return;
  line["time"] = DateTime::Now().ToIso();
  std::ofstream out(file, std::ios::app);
  if (out) out << line.dump() << '\n';
  if (!out && s.failedFile != file) {
    s.failedFile = file;
    Log::ErrorF("analytics: cannot append to {}; events stay in memory", file.string());
  }
}
}  // namespace

std::filesystem::path HandleAnalytics::FilePath() {
  // Tests and tools run without an open store; their events must not reach the player's folder.
  if (!PlayerPrefs::IsOpen()) return {};
  return Platform::DataDir() / std::string(kFileName);
}

void HandleAnalytics::Start() {
  State& s = S();
  if (s.started) return;
  s.started = true;
  Log::Info("ANALYTICS: service available; collection on (sign-up method \"rollquest-desktop\")");
}

void HandleAnalytics::LogEventWithString(std::string_view eventName) {
  State& s = S();
  s.events.emplace_back(eventName);
  if (Trace::Enabled()) Trace::Text("analytics", eventName);
  Log::InfoF("ANALYTICS: {}", eventName);
  nlohmann::ordered_json line;
  line["event"] = std::string(eventName);
  Append(std::move(line));
}

void HandleAnalytics::LogEvent(std::string_view eventName, std::initializer_list<Param> params) {
  State& s = S();
  s.events.emplace_back(eventName);
  nlohmann::ordered_json line;
  line["event"] = std::string(eventName);
  nlohmann::ordered_json& p = line["params"] = nlohmann::ordered_json::object();
  for (const Param& param : params) {
    if (const auto* text = std::get_if<std::string_view>(&param.second))
      p[std::string(param.first)] = std::string(*text);
    else
      p[std::string(param.first)] = std::get<double>(param.second);
  }
  s.withParams.push_back(line.dump());
  if (Trace::Enabled()) Trace::Text("analytics", s.withParams.back());
  Log::InfoF("ANALYTICS: {}", s.withParams.back());
  Append(std::move(line));
}

std::string HandleAnalytics::LevelPlayEvent(int levelIndex) { return fmt::format("{}{}", LEVEL_PLAY, levelIndex); }

std::string HandleAnalytics::LevelEvent(std::string_view prefix, int levelIndex) {
  if (levelIndex < 0) return fmt::format("{}-{:03}", prefix, -static_cast<long long>(levelIndex));
  return fmt::format("{}{:03}", prefix, levelIndex);
}

std::string HandleAnalytics::ItemEvent(std::string_view prefix, std::string_view itemName) {
  std::string out(prefix);
  for (char c : itemName) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

const std::vector<std::string>& HandleAnalytics::Events() { return S().events; }
const std::vector<std::string>& HandleAnalytics::EventsWithParams() { return S().withParams; }

void HandleAnalytics::ClearForTests() {
  S().events.clear();
  S().withParams.clear();
  S().failedFile.clear();
}

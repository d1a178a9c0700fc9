/*
 * Builds an ordered JSON object for each report and passes it to Write, which stamps it, keeps its
 * text in memory, logs it and last of all tries the file. The records and the failure flag live in
 * one State held by the World's services. Nothing checks that Start came before TrackAdRevenue, so
 * revenue reported first is simply recorded first.
 */
#include "ads/Attribution.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"

namespace {
struct State {
  std::vector<std::string> records;
  bool reportedFailure = false;
};
State& S() { return World::Get().Services().State<State>(); }

void Write(nlohmann::ordered_json line) {
  // ordered_json keeps insertion order, so a line opens with record and ends with time.
  line["time"] = DateTime::Now().ToIso();
  State& s = S();
  s.records.push_back(line.dump());
  Log::InfoF("ATTRIBUTION: {}", s.records.back());
  const std::filesystem::path file = Attribution::FilePath();
  if (file.empty()) return;
  std::ofstream out(file, std::ios::app);
  if (out) out << s.records.back() << '\n';
  // The flag is set at the first failure, so a bad file logs one error, while each later record
  // still tries to open it again.
  if (!out && !s.reportedFailure) {
    s.reportedFailure = true;
    Log::ErrorF("attribution: cannot append to {}; records stay in memory", file.string());
  }
}
}  // namespace

std::filesystem::path Attribution::FilePath() {
  if (!PlayerPrefs::IsOpen()) return {};
  return Platform::DataDir() / std::string(kFileName);
}

void Attribution::Start(std::string_view appToken, std::string_view environment) {
  nlohmann::ordered_json line;
  line["record"] = "start";
  line["app_token"] = std::string(appToken);
  line["environment"] = std::string(environment);
  Write(std::move(line));
}

void Attribution::TrackAdRevenue(std::string_view source, double amount, std::string_view currency,
                                 std::string_view network, std::string_view unit, std::string_view placement) {
  nlohmann::ordered_json line;
  line["record"] = "ad_revenue";
  line["source"] = std::string(source);
  line["amount"] = amount;
  line["currency"] = std::string(currency);
  line["network"] = std::string(network);
  line["unit"] = std::string(unit);
  line["placement"] = std::string(placement);
  Write(std::move(line));
}

const std::vector<std::string>& Attribution::Records() { return S().records; }

void Attribution::ClearForTests() {
  S().records.clear();
  S().reportedFailure = false;
}

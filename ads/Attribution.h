#pragma once
// The attribution service of the desktop: what a phone's attribution service would be told
// (the launch and each advert's revenue), written as JSON lines to attribution.jsonl in the
// data folder while it is in use, and kept in memory for tests and the headless summary.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class Attribution {
 public:
  static constexpr std::string_view kFileName = "attribution.jsonl";

  // The launch: the app token and the environment the service starts in.
  static void Start(std::string_view appToken, std::string_view environment);
  static void TrackAdRevenue(std::string_view source, double amount, std::string_view currency, std::string_view network,
                             std::string_view unit, std::string_view placement);

  // Every record of this run, as its JSON line, oldest first.
  static const std::vector<std::string>& Records();
  static std::filesystem::path FilePath();
  static void ClearForTests();
};

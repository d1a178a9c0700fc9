#pragma once
// The stored text of the player record: compact JSON, every field present, in a fixed
// order, enumerations as integers, times as SaveTime text.
//
// Reading is forgiving about what is missing and strict about what is present: a missing
// field keeps its fresh value, a present list replaces the fresh list, and any field that
// is present but cannot be read as written is reported (with its JSON path) and keeps its
// fresh value. Keys the game does not know are ignored.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/PlayerData.h"

class PlayerDataCodec {
 public:
  // Nesting beyond this is refused before parsing; a real record is three levels deep.
  static constexpr int kMaxDepth = 32;

  struct Result {
    // Nothing when the text is not a record at all (not JSON, or not a JSON object).
    std::optional<PlayerData> record;
    // "<json path>: <what is wrong>"; empty when every present field was read as written.
    std::vector<std::string> problems;

    bool IsClean() const { return record.has_value() && problems.empty(); }
  };

  static nlohmann::ordered_json ToJson(const PlayerData& record);
  static std::string Encode(const PlayerData& record);

  // `fresh` supplies the fields the text lacks.
  static Result Decode(std::string_view text, const PlayerData& fresh);
  static Result Decode(std::string_view text) { return Decode(text, PlayerData()); }

  // Empty or only white space: nothing was stored.
  static bool IsBlank(std::string_view text);
};

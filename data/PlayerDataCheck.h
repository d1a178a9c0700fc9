#pragma once
// Values a loaded player record may hold that the game itself never writes (a hand-edited
// or damaged store). Each one is mended to what the game would have and named in a line of
// its own ("/LstItem/2/Amount: -5 coins, mended to 0"), so that the player keeps the rest
// of the record and the support tool shows what changed.
#include <string>
#include <vector>

#include "data/PlayerData.h"

class PlayerDataCheck {
 public:
  // Highest theme-progress frontier: every level of a 30-level theme won.
  static constexpr int kMaxThemeLevel = 30;

  // Mends the record in place; one "<json path>: <what>" line per mended field, none when the
  // record is one the game could have written.
  static std::vector<std::string> Mend(PlayerData& record);
};

/*
 * One table serves both ThemeName and the enum-name lookup, so the two agree on spelling; its
 * numbers must match the enum in Theme.h.
 */
#include "core/Theme.h"

#include <string>

namespace {

const std::vector<std::pair<std::string_view, int>>& Names() {
  static const std::vector<std::pair<std::string_view, int>> names{
      {"GrassField", 0}, {"Deep_Forest", 1}, {"Undead_Graveyard", 2},
      {"Dark_Dungeon", 3}, {"Ruin_City", 4}, {"Factory", 5},
  };
  return names;
}

}  // namespace

std::string ThemeName(Theme theme) {
  for (const auto& [name, value] : Names())
    if (value == static_cast<int>(theme)) return std::string(name);
  return std::to_string(static_cast<int>(theme));
}

// The pointer stays valid because the table is a function-local static.
const std::vector<std::pair<std::string_view, int>>* EnumNames<Theme>::Get() { return &Names(); }

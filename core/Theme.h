#pragma once
// The six worlds of the game, in the order the player unlocks them. The values are written
// into the saved record.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class Theme : int32_t {
  GrassField = 0,
  Deep_Forest = 1,
  Undead_Graveyard = 2,
  Dark_Dungeon = 3,
  Ruin_City = 4,
  Factory = 5,
};

inline constexpr int kThemeCount = 6;

// "GrassField", "Deep_Forest", ...; the value in decimal for a value outside the six.
// The level folders of each theme carry this name.
std::string ThemeName(Theme theme);

template <class E>
struct EnumNames;
template <>
struct EnumNames<Theme> {
  static const std::vector<std::pair<std::string_view, int>>* Get();
};

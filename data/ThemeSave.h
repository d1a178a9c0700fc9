#pragma once
// Progress in one unlocked theme.
#include <cstdint>

#include "core/Theme.h"

struct ThemeSave {
  // Kept as a plain number so that a record written by a later version with more themes
  // still loads.
  int32_t Theme = 0;
  // Index of the first level not yet won; every level below it is passed. Equals the
  // theme's level count once all are won.
  int32_t Level = 0;

  ThemeSave() = default;
  ThemeSave(::Theme theme, int32_t level) : Theme(static_cast<int32_t>(theme)), Level(level) {}

  ::Theme GetTheme() const { return static_cast<::Theme>(Theme); }

  bool operator==(const ThemeSave&) const = default;
};

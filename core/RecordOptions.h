#pragma once
// Switches of the root configuration that decide how the player record starts.
#include <cstdint>
#include <vector>

#include "core/Theme.h"

struct RecordOptions {
  // Every start discards the stored record.
  bool deleteData = false;
  // A fresh record gets its theme progress from the two fields below.
  bool testMode = false;
  std::vector<Theme> listTestTheme;
  int32_t lastTestThemeLevel = 0;
};

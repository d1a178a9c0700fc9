#pragma once
// What the home page shows when the home scene next opens: the plain home page, or the
// result of the level just played. The home page knows it as HomeCS::TypeHome.
#include <cstdint>

#include "engine/content/ComponentType.h"

enum class TypeHome : int32_t { Home = 0, Win = 1, Lose = 2 };

RQ_ENUM_NAMES(TypeHome, {"Home", 0}, {"Win", 1}, {"Lose", 2})

#pragma once
// The ball's two timed skills. Shared by the skills themselves, the level's skill pickups
// and the HUD countdowns that end them.
#include <cstdint>

#include "engine/content/ComponentType.h"

enum class SkillType : int32_t { MAGNET = 0, UNDIE = 1 };

RQ_ENUM_NAMES(SkillType, {"MAGNET", 0}, {"UNDIE", 1})

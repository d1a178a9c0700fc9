#pragma once
// The side of something a contact or a sweep lies on. The ball, the bosses, the enemies and
// the moving platforms classify their contacts with it (Extentions::GetDirectionCollider)
// and turn a side back into a direction (Extentions::GetVecterDirect).
#include <cstdint>

#include "engine/content/ComponentType.h"

enum class Direct : int32_t { None = 0, Top = 1, Bottom = 2, Right = 3, Left = 4 };

RQ_ENUM_NAMES(Direct, {"None", 0}, {"Top", 1}, {"Bottom", 2}, {"Right", 3}, {"Left", 4})

#pragma once
// What happened to the ball in a level, as the level flow hears it: a hit, or the gate reached.
#include <cstdint>

enum class StatusInGame : int32_t { None = 0, GetAttack = 1, WinGame = 2 };

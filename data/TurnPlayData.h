#pragma once
// What the game remembers for one program run only.
#include "core/ItemID.h"

struct TurnPlayData {
  // A ball the player is trying without owning it; None when no trial runs. A trial ends with
  // the run or when an owned ball is chosen.
  ItemID IdBallIDTry = ItemID::None;
};

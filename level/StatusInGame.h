#pragma once
// Moved to core/: this path stays for code written before the move.
#include "core/StatusInGame.h"

#pragma once
// Moved down to core/ so that the bosses (enemies/) can implement it.
#include "core/IBoss.h"

#pragma once
// Moved down to core/ so that the bosses (enemies/) can measure their landings with it.
#include "core/TrigerMeasureBefor.h"

#pragma once
// The localisation lives in engine/i18n; this name is kept so either include works.
#include "engine/i18n/Localization.h"

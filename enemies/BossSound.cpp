/*
 * Registers the component whose four fields name a boss's clips.
 */
#include "enemies/BossSound.h"

RQ_REGISTER_COMPONENT(BossSound)

/*
 * Registers the component that adds two clip names to BossSound's.
 */
#include "enemies/BossSound3.h"

RQ_REGISTER_COMPONENT(BossSound3)

/*
 * Holds only the component's registration; names and accessors are inline in the header.
 */
#include "enemies/BossAnimBase.h"

RQ_REGISTER_COMPONENT(BossAnimBase)

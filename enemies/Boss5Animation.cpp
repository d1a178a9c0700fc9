/*
 * Holds only the component's registration; every method is defined inline in the header.
 */
#include "enemies/Boss5Animation.h"

RQ_REGISTER_COMPONENT(Boss5Animation)

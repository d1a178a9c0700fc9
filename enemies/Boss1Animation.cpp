/*
 * Registers Boss1Animation as a component type and adds no behaviour here.
 */
#include "enemies/Boss1Animation.h"

RQ_REGISTER_COMPONENT(Boss1Animation)

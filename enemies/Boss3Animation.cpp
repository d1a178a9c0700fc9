/*
 * Registers Boss3Animation as a component type and adds no behaviour here.
 */
#include "enemies/Boss3Animation.h"

RQ_REGISTER_COMPONENT(Boss3Animation)

/*
 * Registers Map as a component type; its accessors and declared fields are in the header.
 */
#include "data/Map.h"

RQ_REGISTER_COMPONENT(Map)

/*
 * Registers a component without fields or behaviour; its presence is the information.
 */
#include "mechanisms/BoatCS.h"

RQ_REGISTER_COMPONENT(BoatCS)

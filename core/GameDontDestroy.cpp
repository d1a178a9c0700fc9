/*
 * Registers the component; its whole behaviour is inline in the header.
 */
#include "core/GameDontDestroy.h"

RQ_REGISTER_COMPONENT(GameDontDestroy)

/*
 * Registers RectMask, a marker component that declares no fields or methods.
 */
#include "engine/ui/RectMask.h"

RQ_REGISTER_COMPONENT(RectMask)

/*
 * Registers the key marker component, whose logic is inline in its header.
 */
#include "engine/ui/KeyShortcut.h"

RQ_REGISTER_COMPONENT(KeyShortcut)

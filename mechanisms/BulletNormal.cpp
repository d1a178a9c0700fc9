/*
 * Registers an empty component that can only be tested for presence.
 */
#include "mechanisms/BulletNormal.h"

RQ_REGISTER_COMPONENT(BulletNormal)

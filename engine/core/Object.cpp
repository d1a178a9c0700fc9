/*
 * Gives each new object the next id and its own life token.
 */
#include "engine/core/Object.h"

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++), life(std::make_shared<int>(0)) {}

Object::~Object() = default;

/*
 * Asks the world's services on every call and caches nothing.
 */
#include "core/IPlayerRecord.h"

#include "engine/core/World.h"

IPlayerRecord* IPlayerRecord::Get() { return World::Get().Services().Get<IPlayerRecord>(); }

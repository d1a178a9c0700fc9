/*
 * Adds a heart by asking the level flow to subtract minus one; `taken` keeps a second touch from
 * counting before the object goes.
 */
#include "mechanisms/HeartCS.h"
#include "engine/core/Trace.h"

#include "engine/core/GameObject.h"
#include "core/ILevelFlow.h"
#include "engine/core/World.h"

RQ_REGISTER_COMPONENT(HeartCS)

void HeartCS::TriggerBall(Ball* ball) {
  if (taken) return;
  taken = true;
  if (Trace::Enabled()) Trace::Text("heart", "picked up");
  if (ILevelFlow* flow = World::Get().Services().Get<ILevelFlow>()) flow->SubTrachtHeart(-1);
  ::Destroy(gameObject());
}

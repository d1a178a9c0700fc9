#include "mechanisms/HeartCS.h"
#include "engine/core/Trace.h"

#include "engine/core/GameObject.h"
#include "level/GameManager.h"

RQ_REGISTER_COMPONENT(HeartCS)

void HeartCS::TriggerBall(Ball* ball) {
  if (taken) return;
  taken = true;
  if (Trace::Enabled()) Trace::Text("heart", "picked up");
  if (GameManager* flow = GameManager::Instance()) flow->SubTrachtHeart(-1);
  ::Destroy(gameObject());
}

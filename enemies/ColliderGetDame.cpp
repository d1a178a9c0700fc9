/*
 * Turns a touch or trigger entry into dame lives lost, each behind its switch.
 */
#include "enemies/ColliderGetDame.h"

#include "ball/Ball.h"

RQ_REGISTER_COMPONENT(ColliderGetDame)

void ColliderGetDame::CollisionBall(Ball* ball) {
  if (ball && OnCollider) ball->GetAttack(dame, true);
}

void ColliderGetDame::TriggerBall(Ball* ball) {
  if (ball && OnTrigger) ball->GetAttack(dame, true);
}

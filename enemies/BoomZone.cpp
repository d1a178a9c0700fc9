/*
 * Passes the ball on to the EnemyBoom of the direct parent; without a parent or that component
 * nothing happens.
 */
#include "enemies/BoomZone.h"

#include "enemies/EnemyBoom.h"
#include "engine/core/GameObject.h"

RQ_REGISTER_COMPONENT(BoomZone)

void BoomZone::TriggerBall(Ball* ball) {
  const Transform* parent = transform()->parent();
  if (EnemyBoom* bomb = parent ? parent->gameObject()->GetComponent<EnemyBoom>() : nullptr) bomb->TriggerBall(ball);
}

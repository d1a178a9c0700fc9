/*
 * Looks up the animation at creation if none is set, and leaves ball contact to BossBase.
 */
#include "enemies/Boss1.h"

#include "engine/core/GameObject.h"

RQ_REGISTER_COMPONENT(Boss1)

void Boss1::CollisionBall(Ball* ball) { BossBase::CollisionBall(ball); }

void Boss1::OnCreate() {
  BossBase::OnCreate();
  if (!boss1Animation) boss1Animation = GetComponent<Boss1Animation>();
}

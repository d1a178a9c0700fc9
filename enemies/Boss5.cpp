/*
 * Adds a trace of lost hearts to BossBase's contact handling and looks up a missing animation at
 * creation.
 */
#include "enemies/Boss5.h"

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"

RQ_REGISTER_COMPONENT(Boss5)

void Boss5::CollisionBall(Ball* ball) {
  // BossBase decides whether the touch costs a heart, so the count is compared before and after.
  const int before = curHeart;
  BossBase::CollisionBall(ball);
  if (curHeart != before && Trace::Enabled()) Trace::Event("boss", {{"move", "hurt"}, {"hearts", curHeart}});
}

void Boss5::OnCreate() {
  BossBase::OnCreate();
  if (!boss5Animation) boss5Animation = GetComponent<Boss5Animation>();
}


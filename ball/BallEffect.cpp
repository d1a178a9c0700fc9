/*
 * Turns a contact point into a pooled puff that leans from that point toward the ball.
 */
#include "ball/BallEffect.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"

RQ_REGISTER_COMPONENT(BallEffect)

void BallEffect::ShowJumpEffect(Vector2 position) {
  DataManager* data = DataManager::Instance();
  if (!data || ps_BallJump.effectName.empty()) return;
  Vector2 up = transform()->position().xy() - position;
  // A contact almost at the ball's centre gives no usable direction, so straight up stands in.
  up = up.Magnitude() < 1e-4f ? Vector2{0.f, 1.f} : up.Normalized();
  data->ShowEffect(ps_BallJump, {position.x, position.y, 0.f}, &up);
}

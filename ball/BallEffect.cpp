#include "ball/BallEffect.h"

#include "ball/Ball.h"
#include "core/EffectPool.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"

RQ_REGISTER_COMPONENT(BallEffect)

void BallEffect::Awake() {
  ::Ball* owner = GetComponent<::Ball>();
  if (!owner) return;
  auto previous = std::move(owner->onCue);
  Ref<BallEffect> self(this);
  owner->onCue = [previous = std::move(previous), self](::Ball::Cue cue, Vector2 point) {
    if (previous) previous(cue, point);
    if (cue == ::Ball::Cue::JumpEffect)
      if (BallEffect* e = self.Get()) e->ShowJumpEffect(point);
  };
}

void BallEffect::ShowJumpEffect(Vector2 position) {
  if (ps_BallJump.effectName.empty()) return;
  DataManager* data = DataManager::InstanceIfAny();
  EffectPool* pool = data ? data->effectPool.Get() : nullptr;
  if (!pool) return;
  Vector2 up = transform()->position().xy() - position;
  if (up.Magnitude() < 1e-6f) up = Vector2::up();
  pool->ShowEffect(ps_BallJump, {position.x, position.y, 0.f}, up.Normalized());
}

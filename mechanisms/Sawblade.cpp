/*
 * Runs one endless tween between the blade's starting place and the end point. Start builds it,
 * and enabling or disabling only resumes or pauses it, so the position is kept.
 */
#include "mechanisms/Sawblade.h"

#include "ball/Ball.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(Sawblade)

void Sawblade::CollisionBall(Ball* ball) {
  if (ball) ball->GetAttack(1, true);
}

void Sawblade::Start() { Run(); }

// Switched off, the blade holds where it is and carries on from there when back.
void Sawblade::OnEnable() { tween.Play(); }

void Sawblade::OnDisable() { tween.Pause(); }

void Sawblade::Run() {
  tween.Kill();
  Transform* blade = saw ? saw.Get() : transform();
  GameObject* end = endPoint.Get();
  if (!end) {
    Log::ErrorF("Sawblade on \"{}\" has no endPoint; the blade stays put", gameObject()->name);
    return;
  }
  if (time <= 0.f) {
    Log::ErrorF("Sawblade on \"{}\": time must be above 0 (got {}); the blade stays put", gameObject()->name, time);
    return;
  }
  // Linear easing over a fixed time sets the speed: 6 units in 2 seconds is 3 units per second
  // each way.
  tween = Tween::Move(blade, end->transform()->position(), time).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

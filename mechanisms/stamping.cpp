/*
 * Switches the block's body between dynamic, to fall, and kinematic, to be lifted by a tween. Drop
 * schedules Climb, and the end of the climb calls Drop; one handle holds whichever is pending, so
 * killing it on disable breaks the loop.
 */
#include "mechanisms/stamping.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(stamping)

void stamping::Start() { Drop(); }

void stamping::OnEnable() {
  // Back after being switched off: the block drops again from wherever it is.
  if (HasStarted()) Drop();
}

void stamping::OnDisable() { tween.Kill(); }

void stamping::Drop() {
  Rigidbody2D* body = rg2DTop.Get();
  if (!body) {
    Log::ErrorF("stamping on \"{}\" has no rg2DTop; the crusher stays put", gameObject()->name);
    return;
  }
  phase = Phase::Falling;
  body->SetBodyType(RigidbodyType2D::Dynamic);
  body->WakeUp();
  tween.Kill();
  tween = Tween::DelayedCall(kRestSeconds, [this] { Climb(); }, true).SetLink(this);
}

void stamping::Climb() {
  Rigidbody2D* body = rg2DTop.Get();
  GameObject* top = topPoint.Get();
  if (!body) return;
  phase = Phase::Climbing;
  // Gravity and leftover fall speed would otherwise pull against the tween.
  body->SetBodyType(RigidbodyType2D::Kinematic);
  body->SetVelocity(Vector2::zero());
  body->SetAngularVelocity(0.f);
  if (!top) {
    Log::ErrorF("stamping on \"{}\" has no topPoint; the crusher stays down", gameObject()->name);
    return;
  }
  tween = Tween::Move(body->transform(), top->transform()->position(), timeMoveTop)
              .SetEase(Ease::Linear)
              .OnComplete([this] { Drop(); });
}

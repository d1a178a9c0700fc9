/*
 * Samples the body's velocity at each trigger entry and clears it with a delayed call that the
 * next entry restarts.
 */
#include "core/TrigerMeasureBefor.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(TrigerMeasureBefor)

void TrigerMeasureBefor::OnTriggerEnter2D(Collider2D* other) {
  const Rigidbody2D* body = rigi2D.Get();
  Velocity = body ? body->velocity() : Vector2::zero();
  // Otherwise entries at 0 s and 0.4 s would lose the second reading at 0.5 s.
  tween.Kill();
  Ref<TrigerMeasureBefor> self(this);
  tween = Tween::DelayedCall(
              kHoldSeconds,
              [self] {
                if (TrigerMeasureBefor* sensor = self.Get()) sensor->Velocity = Vector2::zero();
              },
              /*realTime=*/true)
              .SetLink(this);
}

void TrigerMeasureBefor::OnDisable() { tween.Kill(); }

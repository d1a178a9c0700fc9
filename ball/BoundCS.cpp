#include "ball/BoundCS.h"
#include "engine/core/Trace.h"

#include "ball/Ball.h"
#include "core/ILevelFlow.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

namespace {
// The ball a collider belongs to: the ball's body may carry the collider on a child.
Ball* BallOf(const Collider2D& collider) {
  if (const Rigidbody2D* rb = collider.attachedRigidbody())
    if (Ball* b = rb->gameObject()->GetComponent<Ball>()) return b;
  return collider.gameObject()->GetComponentInParent<Ball>();
}
}  // namespace

void BoundCS::TriggerBall(Ball* ball) {
  if (ball) Catch(ball);
}

void BoundCS::OnTriggerStay2D(Collider2D* other) {
  if (!other) return;
  // A ball revived inside the zone (or one that was protected when it fell in and is
  // playing again) is caught again.
  Ball* ball = BallOf(*other);
  if (ball && ball->status == Ball::BallStatus::Active) Catch(ball);
}

void BoundCS::OnDisable() { tween.Kill(); }

void BoundCS::Catch(Ball* ball) {
  if (ball->IsCarried()) return;
  CatchFallen(ball, tween, this);
}

void BoundCS::CatchFallen(Ball* ball, TweenHandle& tween, Object* link) {
  if (Trace::Enabled()) Trace::Event("fall", {{"x", ball->transform()->position().x}, {"y", ball->transform()->position().y}});
  ball->status = Ball::BallStatus::Block;
  ball->SetAnim(Ball::Anim::Hit_Play);
  ball->Raise(Ball::Cue::SoundFall);
  tween.Kill();
  Ref<Ball> fallen(ball);
  tween = Tween::DelayedCall(
              kReturnDelay,
              [fallen] {
                Ball* b = fallen.Get();
                if (!b) return;
                b->GetAttack(kFallDamage, /*sound=*/false);
                // Without a level flow a fallen ball stays where it fell.
                if (ILevelFlow* flow = World::Get().Services().Get<ILevelFlow>()) flow->ComeBackCheckPoint();
              },
              /*realTime=*/true)
              .SetLink(link);
}

RQ_REGISTER_COMPONENT(BoundCS)

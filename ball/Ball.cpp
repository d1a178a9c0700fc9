/*
 * Holds the ball's status and turns hits, protection, revival, a win or a loss into changes of it,
 * of the body and of the animation the look should show. Awake finds the sibling components and
 * publishes the ball for Instance(); OnDestroy withdraws it. GetAttack leaves the status alone: it
 * dispatches the hit, and the listener calls back into this class. Protection ends through delayed
 * callbacks that test the status again, so a win or loss that came in between stands. FixedUpdate
 * guards the body's numbers.
 */
#include "ball/Ball.h"
#include "engine/core/Trace.h"

#include <cmath>

#include "ball/BallCollider.h"
#include "ball/BallEffect.h"
#include "ball/BallMove.h"
#include "ball/BallSound.h"
#include "ball/BoundCS.h"
#include "ball/ICarrier.h"
#include "core/AnimationController.h"
#include "core/EventDispatcher.h"
#include "core/EventStruct.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

Ball* Ball::Instance() { return World::Get().Services().Get<Ball>(); }

::BallMove* Ball::BallMove() const { return ballMove.Get(); }
::BallCollider* Ball::BallCollider() const { return ballCollider.Get(); }
Rigidbody2D* Ball::Body() const { return body.Get(); }

void Ball::Awake() {
  ballMove = GetComponent<::BallMove>();
  ballCollider = GetComponent<::BallCollider>();
  body = GetComponent<Rigidbody2D>();
  ballSound = GetComponent<::BallSound>();
  ballEffect = GetComponent<::BallEffect>();
  look = GetComponent<AnimationController>();
  // A missing part is logged but not fatal: the ball is still published, and the methods here test
  // the body before using it.
  if (!ballMove || !ballCollider || !body)
    Log::ErrorF("Ball on \"{}\" needs a BallMove, a BallCollider and a Rigidbody2D on the same object",
                transform()->Path());
  World::Get().Services().Provide<Ball>(this);
  // Init comes after the lookups and hands over the owner; until then BallCollider drops its
  // contacts.
  if (ballMove) ballMove->Init(this);
  if (ballCollider) ballCollider->Init(this);
}

void Ball::Start() { status = BallStatus::Active; }

void Ball::OnDisable() {
  // A timed protection or a blink must not outlive the ball's time in the scene; finishing
  // them now leaves the ball in play rather than stuck protected.
  tweenUndie.Kill(true);
  tweenBlink.Kill(true);
  // Dropped without being finished, unlike the two above, so the pending fall does not act on a
  // disabled ball.
  tweenFall.Kill();
}

void Ball::FixedUpdate() {
  Rigidbody2D* rb = body.Get();
  if (!rb) return;
  const Vector2 p = rb->position();
  const Vector2 v = rb->velocity();
  // An infinite value fails this test as well as a NaN, and one bad component is enough.
  const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y) &&
                      std::isfinite(rb->angularVelocity());
  if (finite) {
    lastFinitePosition = p;
    return;
  }
  // The flag is not reset, so the log gets one line per ball while the recovery below runs each
  // time.
  if (!reportedNotFinite) {
    reportedNotFinite = true;
    Log::ErrorF("Ball {}: position ({}, {}) or velocity ({}, {}) is not a number; it counts as fallen out",
                gameObject()->Describe(), p.x, p.y, v.x, v.y);
  }
  rb->SetPosition(lastFinitePosition);
  rb->SetVelocity(Vector2::zero());
  rb->SetAngularVelocity(0.f);
  transform()->SetPosition({lastFinitePosition.x, lastFinitePosition.y, 0.f});
  // A ball in Block has already been caught, and one in Win or Die is finished, so neither is sent
  // through the fall again.
  if (status == BallStatus::Active || status == BallStatus::Protect) BoundCS::CatchFallen(this, tweenFall, this);
}

void Ball::OnDestroy() {
  World::Get().Services().Withdraw<Ball>(this);
}

// The puff goes to BallEffect and the other cues to BallSound, while onCue hears both kinds, even
// when those components are absent.
void Ball::Raise(Cue cue, Vector2 point) const {
  if (cue == Cue::JumpEffect) {
    if (::BallEffect* effect = ballEffect.Get()) effect->ShowJumpEffect(point);
  } else if (::BallSound* sound = ballSound.Get()) {
    sound->Play(cue);
  }
  if (onCue) onCue(cue, point);
}

float Ball::Alpha() const {
  const AnimationController* view = look.Get();
  const SkeletonRenderer* skeleton = view ? view->Skeleton() : nullptr;
  return skeleton ? skeleton->Alpha() : 1.f;
}

bool Ball::IsCarried() const {
  const Transform* parent = transform()->parent();
  if (!parent) return false;
  // Just the direct parent is asked: a ball nested deeper under a carrier does not count as
  // carried.
  const ICarrier* carrier = parent->gameObject()->GetComponent<ICarrier>();
  return carrier && carrier->CarriesBall();
}

void Ball::GetAttack(int dame, bool sound) {
  switch (status) {
    case BallStatus::Active:
    case BallStatus::Block:
      break;
    case BallStatus::Win:
    case BallStatus::Die:
    case BallStatus::Protect:
      return;
  }
  if (sound) Raise(Cue::SoundHit);
  // Must precede the dispatch: when no lives remain the listener calls SetUpBallLose inside it,
  // and Lose_Play has to replace Hit_Play, not the reverse.
  SetAnim(Anim::Hit_Play);
  if (Trace::Enabled()) Trace::Event("hit", {{"damage", dame}});
  EventDispatcher::Dispatch(EventStruct::EventInGame(StatusInGame::GetAttack, dame));
}

void Ball::GetProtect() {
  status = BallStatus::Protect;
  tweenBlink.Kill();
  Ref<Ball> self(this);
  // Holds a Ref because the look's flash may call it after the ball is gone.
  auto done = [self] {
    if (Ball* b = self.Get(); b && b->status == BallStatus::Protect) b->status = BallStatus::Active;
  };
  // The look blinks for the whole protection and ends it; a ball without a look to blink is
  // protected for as long all the same.
  AnimationController* view = look.Get();
  if (view && view->Skeleton()) {
    view->FlashAnim(kBlinkHalfCycles, done);
    return;
  }
  tweenBlink = Tween::DelayedCall(kBlinkHalfCycles * kBlinkHalfCycleSeconds, done, /*realTime=*/true).SetLink(this);
}

void Ball::GetProtect(float time) {
  status = BallStatus::Protect;
  // A newer protection replaces the older one; the older must not end it early.
  tweenUndie.Kill();
  tweenUndie = Tween::DelayedCall(
                   time,
                   [this] {
                     if (status == BallStatus::Protect) status = BallStatus::Active;
                   },
                   /*realTime=*/true)
                   .SetLink(this);
}

void Ball::Relife(Vector3 position) {
  status = BallStatus::Active;
  // A timer left from the last life would otherwise cut short a blink protection given after the
  // revival.
  tweenUndie.Kill();
  const Vector2 at{position.x, position.y};
  if (Rigidbody2D* rb = body.Get()) {
    rb->SetPosition(at);
    rb->SetRotation(0.f);
    // It comes back at rest: the speed of the fall that ended its last life is gone.
    rb->SetVelocity(Vector2::zero());
    rb->SetAngularVelocity(0.f);
  }
  transform()->SetPosition({at.x, at.y, 0.f});
  transform()->SetEulerAngles(Vector3::zero());
  SetAnim(Anim::Idle_Play);
}

void Ball::SetUpBallWin() {
  tweenUndie.Kill();
  status = BallStatus::Win;
  if (Rigidbody2D* rb = body.Get()) {
    // Zero velocity alone would not hold the ball, since gravity would pull it down again on the
    // next step.
    rb->SetGravityScale(0.f);
    rb->SetVelocity(Vector2::zero());
    rb->SetAngularVelocity(0.f);
    rb->SetFreezeRotation(true);
  }
  SetAnim(Anim::Win);
  Raise(Cue::SoundWin);
}

void Ball::SetUpBallLose() {
  tweenUndie.Kill();
  status = BallStatus::Die;
  SetAnim(Anim::Lose_Play);
  Raise(Cue::SoundDie);
}

RQ_REGISTER_COMPONENT(Ball)

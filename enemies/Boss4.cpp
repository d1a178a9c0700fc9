/*
 * Handles boss four's contacts, hurts and death by `status`, while BossAttack4 runs the attacks.
 * Ground contact outside Block, Hit and Die is reported to the attack as a crash. A falling ball
 * on top during Block takes a heart; the boss then goes to Hit and, after a delay, back into the
 * attack loop, or to Die when no hearts are left. `tween` holds the delayed take-off or, without
 * an animation, the delayed removal.
 */
#include "enemies/Boss4.h"

#include "ball/Ball.h"
#include "ball/BallMove.h"
#include "core/EventDispatcher.h"
#include "core/Extentions.h"
#include "enemies/Boss4Animation.h"
#include "enemies/BossAttack4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(Boss4)

using Status = EnemyBase::EnemyStatus;

BossAttack4* Boss4::Attack4() const { return dynamic_cast<BossAttack4*>(bossAttack.Get()); }

void Boss4::OnStart() { status = Status::Hello; }

void Boss4::OnContactBegin(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
  // Lying stunned or dying it is already down: the ground's touches then are no new crash.
  if (status == Status::Block || status == Status::Hit || status == Status::Die) return;
  EventDispatcher::Dispatch(EventStruct::EventShakeCamera{});
  if (const ::BossSound* sounds = bossSound.Get()) PlaySound(sounds->soundAttack);
  if (BossAttack4* attack = Attack4()) attack->OnCollisionWithGround();
}

void Boss4::CollisionBall(Ball* ball) {
  if (!ball) return;
  // The ball's own report and the attack zone's arrive in the same step for one touch: the
  // second report of a stomp, made after the ball has sprung up, is not a touch of its own.
  const uint64_t frame = Time::frameCount();
  // `stompFrame` starts at the largest uint64_t, a count no real run reaches, so the first touch
  // is not mistaken for a repeat.
  if (frame == stompFrame) return;
  const Direct side = Extentions::GetDirectionCollider(transform()->position(), ball->transform()->position(),
                                                       kSideDegrees, kSideDegrees);
  const Rigidbody2D* ballBody = ball->GetComponent<Rigidbody2D>();
  // Without a body the ball never counts as falling, and a touch from above is then treated like
  // one from the side.
  const bool falling = ballBody && ballBody->velocity().y < 0.f;
  if (side == Direct::Top && falling) {
    if (status != Status::Block) return;
    // Recorded before the hit changes the status: a second report in this frame would find Hit and
    // a rising ball, and would reach the GetAttack at the end.
    stompFrame = frame;
    OnHit();
    if (::BallMove* move = ball->BallMove()) move->AddForce(Vector2::up() * (forceBall * Time::fixedDeltaTime()));
    // After the last heart OnHit has already run Die. Going on would kill `tween`, which may by
    // then hold the removal of the boss.
    if (status != Status::Hit) return;
    Ref<Boss4> self(this);
    tween.Kill();
    tween = Tween::DelayedCall(
                kTakeOffAfterHit,
                [self] {
                  Boss4* boss = self.Get();
                  // The status can change during the half second, so only a boss still in Hit
                  // takes off.
                  if (!boss || boss->status != Status::Hit) return;
                  if (BossAttack4* attack = boss->Attack4()) {
                    attack->KillTween();
                    attack->LoopAttack();
                  }
                },
                /*realTime=*/true)
                .SetLink(this);
    return;
  }
  if (status == Status::Hello || status == Status::Block) return;
  ball->GetAttack(1, true);
}

void Boss4::OnHit() {
  if (curHeart <= 0 || status != Status::Block) return;
  // The heart is taken before BossChange goes out, so a listener that reads the count gets the new
  // one.
  --curHeart;
  if (Trace::Enabled()) Trace::Event("boss", {{"move", "hurt"}, {"hearts", curHeart}});
  EventDispatcher::Dispatch(EventStruct::BossChange{});
  if (curHeart <= 0) {
    Die();
    return;
  }
  status = Status::Hit;
  if (const ::BossSound* sounds = bossSound.Get()) PlaySound(sounds->soundGetHit);
  if (BossAttack4* attack = Attack4())
    if (Boss4Animation* anim = attack->Animation()) anim->PlayHitAnimation();
}

void Boss4::Die() {
  // Set before anything else: from here on ground contacts are ignored, and a take-off callback,
  // which requires Hit, would do nothing.
  status = Status::Die;
  tween.Kill();
  BossAttack4* attack = Attack4();
  if (attack) attack->StopAll();
  if (const ::BossSound* sounds = bossSound.Get()) PlaySound(sounds->soundDie);
  Ref<Boss4> self(this);
  auto gone = [self] {
    if (Boss4* boss = self.Get()) boss->LeaveArena();
  };
  Boss4Animation* anim = attack ? attack->Animation() : nullptr;
  // Both branches wait kDeadSeconds of real time before LeaveArena, so a boss without an animation
  // leaves as well.
  if (anim) {
    anim->PlayDeadAnimation(gone);
  } else {
    tween = Tween::DelayedCall(Boss4Animation::kDeadSeconds, gone, /*realTime=*/true);
  }
}

void Boss4::OnPlayerLoser(const EventStruct::PlayerLoser& e) {
  // Calls EnemyBase's handler directly, so any override in BossBase is bypassed; the attack is
  // stopped here instead.
  EnemyBase::OnPlayerLoser(e);
  if (BossAttack4* attack = Attack4()) {
    attack->StopAll();
    if (Boss4Animation* anim = attack->Animation()) anim->PlayIdleAnimation();
  }
}

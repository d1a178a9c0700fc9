/*
 * Flies boss four through a repeating cycle: return to the hover point, sweep with the laser, dive
 * at the ball, lie stunned, climb, and again. Before the first round the boss sinks until a ray
 * finds the ground, and the place where that happens becomes the hover point for good. Tweens move
 * the boss everywhere except in the dive, where FixedUpdate() holds a fixed velocity until
 * OnCollisionWithGround() ends it. Most waits share `tween`, while the climb and the opening
 * descent have handles of their own, so StopAll() has to cover them all.
 */
#include "enemies/BossAttack4.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ball/Ball.h"
#include "core/ILaserBeam.h"
#include "core/LevelAudio.h"
#include "enemies/Boss4Animation.h"
#include "enemies/BossBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(BossAttack4)

using Status = EnemyBase::EnemyStatus;

namespace {
void TraceMove(const char* move, Vector3 at) {
  if (Trace::Enabled()) Trace::Event("boss", {{"move", move}, {"x", at.x}, {"y", at.y}});
}

// Hits the ground search reads per step: the boss's own shapes and whatever else hangs in
// the ray come first; past this many the ground is looked for again the next step.
constexpr int kMaxGroundHits = 8;
}  // namespace

// Keeps the distance from world x = 0 and takes the sign from the ball's side: 7 becomes -7 for a
// ball on the left and stays 7 for one on the right. Both ends of the sweep thus mirror each other
// about x = 0.
float BossAttack4::SweepEndX(float x, bool ballLeft) {
  const float size = std::abs(x);
  return ballLeft ? -size : size;
}

// Sets the end in by the margin: bounds of -8 and 8 with a margin of 1 give -7 or 7. The result
// seeds CurPoint.x, whose size later sweeps reuse.
float BossAttack4::SweepTargetX(Vector2 left, Vector2 right, float margin, bool ballLeft) {
  return ballLeft ? left.x + margin : right.x - margin;
}

void BossAttack4::Awake() {
  SetLaser(false);
  // An animation assigned beforehand is kept; the lookup on this object only fills an empty
  // reference.
  if (!_animation) _animation = GetComponent<Boss4Animation>();
}

void BossAttack4::Start() {
  Ref<BossAttack4> self(this);
  // The descent is only a means of bringing the ground within reach of the ray. If FixedUpdate()
  // has found ground before the wait is over, isDetectGround makes this callback do nothing.
  descentWait = Tween::DelayedCall(
                    kWaitDescent,
                    [self] {
                      BossAttack4* attack = self.Get();
                      BossBase* owner = attack ? attack->Boss() : nullptr;
                      if (!owner || attack->isDetectGround) return;
                      attack->moveToGround =
                          Tween::MoveY(owner->transform(), 0.f, attack->timeMoveToFlyPoint).SetEase(Ease::Linear).SetLink(owner);
                    },
                    /*realTime=*/true)
                    .SetLink(this);
}

void BossAttack4::OnDisable() {
  BossAttack::OnDisable();
  StopAll();
}

void BossAttack4::OnDestroy() {
  BossAttack::OnDestroy();
  StopAll();
}

void BossAttack4::StopAll() {
  tween.Kill();
  climb.Kill();
  descentWait.Kill();
  moveToGround.Kill();
  // Cleared along with the tweens, or FixedUpdate() would resume the old dive once the controller
  // is enabled again.
  diving = false;
  SetLaser(false);
}

void BossAttack4::SetLaser(bool on) {
  if (ILaserBeam* beam = laser.Get()) beam->SetBeam(on);
}

bool BossAttack4::BallIsLeft() const {
  const Ball* ball = EnemyBase::player();
  const BossBase* owner = Boss();
  // A missing ball or boss counts as the ball being on the right.
  if (!ball || !owner) return false;
  return ball->transform()->position().x < owner->transform()->position().x;
}

void BossAttack4::FixedUpdate() {
  BossBase* owner = Boss();
  if (!owner) return;
  // It moves only by its tweens, or straight along its dive: a bump from the ball must
  // neither set it drifting nor turn the dive aside before it reaches the ground.
  const Vector2 wanted = diving ? diveVelocity : Vector2::zero();
  // Written only when it differs, so a boss that is hovering or diving undisturbed is left alone.
  if (Rigidbody2D* body = owner->Rg2D(); body && body->velocity() != wanted) body->SetVelocity(wanted);
  if (!isDetectGround) SearchGround();
}

bool BossAttack4::SearchGround() {
  BossBase* owner = Boss();
  if (!owner) return false;
  const Vector2 from = owner->transform()->position().xy();
  std::array<RaycastHit2D, kMaxGroundHits> hits;
  // The ray is flyHeight long, so the boss comes to hover at most that far above the ground it
  // finds. Triggers are ignored, and only the first `count` entries of the array are filled.
  const int count = Physics2D::RaycastNonAlloc(from, Vector2{0.f, -1.f}, hits, flyHeight, Physics2D::DefaultRaycastLayers,
                                               QueryTriggers::Ignore);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) {
    const Collider2D* collider = hits[static_cast<size_t>(i)].collider;
    found = collider && collider->gameObject()->CompareTag("Ground");
  }
  if (!found) return false;
  // Found once for good: more ground further down the same ray changes nothing.
  isDetectGround = true;
  // The descent must stop before the position is read and used, or the tween would go on pulling
  // the boss below its hover point.
  moveToGround.Kill();
  flyPoint = CurPoint = owner->transform()->position().xy();
  TraceMove("hover", owner->transform()->position());
  // CurPoint keeps the hover height as its y from here on; only its x changes from sweep to sweep.
  CurPoint.x = SweepTargetX(maxPointLeft, maxPointRight, marginLeftAndRight, BallIsLeft());
  Ref<BossAttack4> self(this);
  tween = Tween::DelayedCall(
              kWaitFirstSweep,
              [self] {
                if (BossAttack4* attack = self.Get()) attack->Attack1();
              },
              /*realTime=*/true)
              .SetLink(this);
  return true;
}

void BossAttack4::Attack1() {
  BossBase* owner = Boss();
  if (!owner || owner->status == Status::Die) return;
  if (Boss4Animation* anim = _animation.Get()) anim->PlayFirstSkillAnimation();
  LevelAudio::PlaySound(soundCharge);
  tween.Kill();
  Ref<BossAttack4> self(this);
  Transform* body = owner->transform();
  // After a climb the boss is already at flyPoint.y, so this move only takes it sideways to the
  // hover point. The laser stays off until Sweep().
  tween = Tween::Move(body, {flyPoint.x, flyPoint.y, body->position().z}, timeMoveStart)
              .SetEase(Ease::Linear)
              .SetLink(this)
              .OnComplete([self] {
                if (BossAttack4* attack = self.Get()) attack->Sweep();
              });
}

void BossAttack4::Sweep() {
  BossBase* owner = Boss();
  if (!owner || owner->status == Status::Die) return;
  owner->status = Status::Attack;
  SetLaser(true);
  // The side is chosen afresh as each sweep starts, and is not corrected while the boss is under
  // way.
  CurPoint.x = SweepEndX(CurPoint.x, BallIsLeft());
  TraceMove("sweep", {CurPoint.x, CurPoint.y, 0.f});
  Ref<BossAttack4> self(this);
  Transform* body = owner->transform();
  tween = Tween::Move(body, {CurPoint.x, CurPoint.y, body->position().z}, timeAttack1)
              .SetEase(Ease::Linear)
              .SetLink(this)
              .OnComplete([self] {
                BossAttack4* attack = self.Get();
                if (!attack) return;
                if (Boss4Animation* anim = attack->_animation.Get()) {
                  anim->PlayEndFirstSkillAnimation();
                  anim->PlaySecondSkillAnimation();
                }
                attack->SetLaser(false);
                // The two waits run one after the other: with 0.5 s and 1 s the dive starts 1.5 s
                // after the sweep ends. Each replaces `tween`, so killing that handle stops
                // whichever is pending.
                attack->tween = Tween::DelayedCall(
                                    attack->timeWaitAttack1To2,
                                    [self] {
                                      BossAttack4* a = self.Get();
                                      if (!a) return;
                                      a->tween = Tween::DelayedCall(
                                                     a->timeAttack2,
                                                     [self] {
                                                       if (BossAttack4* b = self.Get()) b->AttackBall2();
                                                     },
                                                     /*realTime=*/true)
                                                     .SetLink(a);
                                    },
                                    /*realTime=*/true)
                                    .SetLink(attack);
              });
}

void BossAttack4::AttackBall2() {
  BossBase* owner = Boss();
  if (!owner || owner->status == Status::Die) return;
  owner->status = Status::Attack;
  Rigidbody2D* body = owner->Rg2D();
  const Ball* ball = EnemyBase::player();
  if (!body || !ball) return;
  const Vector2 from = owner->transform()->position().xy();
  const Vector2 at = ball->transform()->position().xy();
  // A ball above the boss is aimed at from below: the dive always ends on the ground.
  const Vector2 target{at.x + kBallOffset, at.y > from.y ? 0.f : at.y};
  Vector2 way{target.x - from.x, target.y - from.y};
  const float length = std::sqrt(way.x * way.x + way.y * way.y);
  // Scaled to length 1 so that distance does not affect speed: a way of (3, -4) has length 5 and
  // becomes (0.6, -0.8), which at speed 10 gives (6, -8). With a length of zero the boss dives
  // straight down instead of dividing by zero.
  way = length > 0.f ? Vector2{way.x / length, way.y / length} : Vector2{0.f, -1.f};
  // No timer runs during the dive. The direction is fixed here, so the boss does not follow a ball
  // that moves away, and only the crash carries the cycle on.
  diving = true;
  diveVelocity = Vector2{way.x * speedAttack2, way.y * speedAttack2};
  TraceMove("dive", {target.x, target.y, 0.f});
  body->SetVelocity(diveVelocity);
}

void BossAttack4::OnCollisionWithGround() {
  BossBase* owner = Boss();
  if (!owner) return;
  // Cleared together with the velocity; otherwise the next FixedUpdate() would set the dive's
  // speed again and push the boss into the ground.
  diving = false;
  if (Rigidbody2D* body = owner->Rg2D()) body->SetVelocity(Vector2::zero());
  SetLaser(false);
  if (Boss4Animation* anim = _animation.Get()) anim->PlayEndSecondSkillAnimation();
  owner->status = Status::Block;
  TraceMove("crash", owner->transform()->position());
  if (const ::BossSound* sounds = owner->BossSound()) owner->PlaySound(sounds->soundShock);
  tween.Kill();
  Ref<BossAttack4> self(this);
  // The boss lies in Block for timeBlock s of real time, and then LoopAttack() lifts it off unless
  // it has died.
  tween = Tween::DelayedCall(
              timeBlock,
              [self] {
                if (BossAttack4* attack = self.Get()) attack->LoopAttack();
              },
              /*realTime=*/true)
              .SetLink(this);
}

void BossAttack4::LoopAttack() {
  BossBase* owner = Boss();
  if (!owner || owner->status == Status::Die) return;
  tween.Kill();
  if (Boss4Animation* anim = _animation.Get()) anim->StopAnimationShock();
  owner->status = Status::Attack;
  const Ball* ball = EnemyBase::player();
  Transform* body = owner->transform();
  const Vector3 from = body->position();
  float x = from.x;
  if (ball) {
    const float ballX = ball->transform()->position().x;
    // Aims at a point kBallOffset from the ball, on the side where the boss is now. Without a ball
    // it climbs from its own x, which is still clamped below.
    x = ballX < from.x ? ballX + kBallOffset : ballX - kBallOffset;
  }
  // No nearer the arena's ends than the sweep goes: flying into a cliff would be a crash in
  // mid-air, a stun out of the ball's reach.
  x = Mathf::Clamp(x, std::min(maxPointLeft.x + marginLeftAndRight, maxPointRight.x - marginLeftAndRight),
                   std::max(maxPointLeft.x + marginLeftAndRight, maxPointRight.x - marginLeftAndRight));
  TraceMove("climb", {x, flyPoint.y, 0.f});
  Ref<BossAttack4> self(this);
  climb.Kill();
  // The climb has its own handle, so killing `tween` alone does not stop it. Its end starts the
  // short wait that leads to Attack1() and closes the cycle.
  climb = Tween::Move(body, {x, flyPoint.y, from.z}, timeMoveStart)
              .SetDelay(kClimbDelay)
              .SetEase(Ease::Linear)
              .SetLink(this)
              .OnComplete([self] {
                BossAttack4* attack = self.Get();
                if (!attack) return;
                attack->tween = Tween::DelayedCall(
                                    kWaitAfterClimb,
                                    [self] {
                                      if (BossAttack4* a = self.Get()) a->Attack1();
                                    },
                                    /*realTime=*/true)
                                    .SetLink(attack);
              });
}

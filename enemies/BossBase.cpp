/*
 * Drives a boss from its first landing to its death by moving `status` through the fight. Contacts
 * lead the way: a landing in Hello starts the wait, a bound in Normal calls the controller's
 * BeforAttack, a hard landing in Attack calls its Attack, and a ball on top in Block costs a
 * heart. LoseHeart then leads either to PlayHit and back to walking, or to Die and LeaveArena.
 * Delayed steps hold a Ref to the boss and look it up again when they run, as it may be gone by
 * then.
 */
#include "enemies/BossBase.h"

#include <cmath>

#include "ball/Ball.h"
#include "core/EffectPool.h"
#include "core/EventDispatcher.h"
#include "core/Extentions.h"
#include "core/LevelAudio.h"
#include "data/DataManager.h"
#include "enemies/EnemyMove.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(BossBase)

using Status = EnemyBase::EnemyStatus;

float BossBase::HeartFraction() const {
  // Without this, a boss with no hearts set would divide by zero. With 3 of 4 hearts left the
  // result is 0.75.
  if (heart <= 0) return 0.f;
  return Mathf::Clamp01(static_cast<float>(curHeart) / static_cast<float>(heart));
}

Rigidbody2D* BossBase::MoveBody() const { return rg2D ? rg2D.Get() : GetComponent<Rigidbody2D>(); }

void BossBase::OnCreate() {
  EnemyBase::OnCreate();
  // Parts already set are kept; only empty ones are looked up on this object. `bossAttack` has no
  // such fallback, and while it is unset the attack calls below are skipped.
  if (!bossAnim) bossAnim = GetComponent<BossAnimBase>();
  if (!bossSound) bossSound = GetComponent<::BossSound>();
  if (!spawnerCoin) spawnerCoin = GetComponent<ICoinSpawner>();
  if (::BossAttack* attack = bossAttack.Get()) attack->Init(this);
}

void BossBase::OnStart() { status = Status::Hello; }

void BossBase::PlaySound(const std::string& clip) const {
  if (!clip.empty()) LevelAudio::PlaySound(clip);
}

void BossBase::HideTutorial() {
  // The boss shows up: its entrance roar, then its idle loop.
  if (BossAnimBase* anim = bossAnim.Get(); anim && !anim->anim_Appear.empty()) {
    Ref<BossBase> self(this);
    anim->SetAnim(0, anim->anim_Appear, false, [self] {
      // If the fight has moved past Hello, the idle loop must not cut into the animation playing
      // by then.
      if (BossBase* boss = self.Get(); boss && boss->status == Status::Hello) boss->PlayDefault(true);
    });
  }
  SkeletonRenderer* hint = bossTutorialAnim.Get();
  if (!hint) return;
  tutorialFade.Kill();
  hint->SetAlpha(1.f);
  Ref<SkeletonRenderer> ref(hint);
  tutorialFade = Tween::To([ref] { return ref ? ref->Alpha() : 0.f; },
                           [ref](float a) {
                             if (SkeletonRenderer* h = ref.Get()) h->SetAlpha(a);
                           },
                           0.f, kTutorialFade)
                     .SetEase(Ease::Linear)
                     .SetLink(this)
                     .OnComplete([ref] {
                       if (SkeletonRenderer* h = ref.Get())
                         if (GameObject* shown = h->SkeletonObject()) shown->SetActive(false);
                     });
}

void BossBase::StartBeforRun() {
  status = Status::Hello;
  // Each contact underneath during Hello comes here and restarts the wait: landings at 0 s and 0.5
  // s make the boss walk at 2.5 s.
  tween.Kill();
  Ref<BossBase> self(this);
  tween = Tween::DelayedCall(
              kWaitBeforeRun,
              [self] {
                // Only a boss still waiting: one that was stunned or beaten meanwhile stays so.
                if (BossBase* boss = self.Get(); boss && boss->status == Status::Hello) boss->status = Status::Normal;
              },
              /*realTime=*/true)
              .SetLink(this);
}

bool BossBase::IsUnderneath(const Collision2D& collision) const {
  if (collision.contactCount == 0) return false;
  return Extentions::GetDirectionCollider(transform()->position().xy(), collision.GetContact(0).point, kSideDegrees,
                                          kSideDegrees) == Direct::Bottom;
}

float BossBase::ImpactSpeed() const {
  // Without feet the speed is 0, under both limits, so no landing counts as hard.
  const TrigerMeasureBefor* feet = bossTriger.Get();
  return feet ? std::abs(feet->Velocity.y) : 0.f;
}

void BossBase::ShowHardLanding(const Collision2D& collision, bool crack) const {
  EventDispatcher::Dispatch(EventStruct::EventShakeCamera{});
  if (const ::BossSound* sounds = bossSound.Get()) PlaySound(sounds->soundAttack);
  if (!crack || collision.contactCount == 0) return;
  const Vector2 first = collision.GetContact(0).point;
  const Vector2 last = collision.GetContact(collision.contactCount - 1).point;
  // Using the first and last contact points keeps the crack of a wide landing from being tied to
  // one edge; with a single contact both are the same point.
  const Vector3 at = Extentions::GetPointCenter(Vector3{first.x, first.y, 0.f}, Vector3{last.x, last.y, 0.f});
  if (DataManager* data = DataManager::InstanceIfAny())
    if (EffectPool* pool = data->effectPool.Get()) pool->ShowEffect(EffectPool::EffectName::GroundCrack, at, Vector2::up());
}

void BossBase::OnContactBegin(const Collision2D& collision) {
  if (!collision.gameObject) return;
  const GameObject& other = *collision.gameObject;
  // Only a walking boss reacts to a bound, so one met during a leap neither turns it nor restarts
  // the attack.
  if (status == Status::Normal && other.CompareTag("Bound")) {
    if (::EnemyMove* move = enemyMove.Get()) move->MoveBack();
    if (::BossAttack* attack = bossAttack.Get()) attack->BeforAttack();
  }
  if (!IsUnderneath(collision)) return;
  if (!bossTriger && status == Status::Attack && !warnedNoFeet) {
    warnedNoFeet = true;
    Log::WarningF("Boss \"{}\" has no bossTriger: its landings are never hard, so its attack never strikes", gameObject()->name);
  }
  const float v = ImpactSpeed();
  const bool onBall = other.GetComponent<Ball>() != nullptr;
  // Both limits are exclusive. At 5 m/s the ground is a soft landing but the ball a hard one; at
  // exactly 8 m/s the ground is still soft.
  if (v > kHardLanding || (onBall && v > kHardLandingOnBall)) {
    ShowHardLanding(collision, other.CompareTag("Ground"));
    if (status == Status::Attack)
      if (::BossAttack* attack = bossAttack.Get()) attack->Attack({});
  }
  if (status == Status::Hello) StartBeforRun();
}

void BossBase::CollisionBall(Ball* ball) {
  if (!ball) return;
  const Direct side = Extentions::GetDirectionCollider(transform()->position(), ball->transform()->position(),
                                                       kSideDegrees, kSideDegrees);
  if (side != Direct::Top) {
    ball->GetAttack(1, true);
  } else if (status == Status::Block) {
    // The stomp lands: the stun's timed end is called off, the hurt decides what follows.
    if (::BossAttack* attack = bossAttack.Get()) attack->KillTween();
    OnHit();
  }
  // The push uses the side found before the hit and follows every touch, whether it hurt the ball,
  // the boss or neither.
  PushBall(ball, Extentions::GetVecterDirect(side));
}

void BossBase::PlayDefault(bool loop) const {
  if (BossAnimBase* anim = bossAnim.Get()) anim->SetAnim(0, anim->anim_defaul, loop);
}

void BossBase::FreezeRotation(bool on) const {
  if (Rigidbody2D* body = rg2D.Get()) body->SetFreezeRotation(on);
}

void BossBase::BackToWalking() {
  status = Status::Normal;
  FreezeRotation(false);
  PlayDefault(true);
}

void BossBase::PlayHit(std::function<void()> after) {
  // Leaving Block first means LoseHeart refuses a second stomp during the hurt, so one stun costs
  // one heart at most.
  status = Status::Hit;
  if (const ::BossSound* sounds = bossSound.Get()) PlaySound(sounds->soundGetHit);
  BossAnimBase* anim = bossAnim.Get();
  if (!anim || anim->anim_Hit.empty()) {
    if (after) after();
    return;
  }
  anim->SetAnim(0, anim->anim_Hit, false, std::move(after));
}

bool BossBase::LoseHeart() {
  if (curHeart <= 0 || status != Status::Block) return false;
  --curHeart;
  // Sent before the death check, so the loss of the last heart is announced as well.
  EventDispatcher::Dispatch(EventStruct::BossChange{});
  if (curHeart <= 0) {
    Die();
    // False covers both a refused hit and a death. In either case the caller must not play the
    // hurt, which would overwrite Die with Hit and later with Normal.
    return false;
  }
  return true;
}

void BossBase::OnHit() {
  if (!LoseHeart()) return;
  Ref<BossBase> self(this);
  PlayHit([self] {
    if (BossBase* boss = self.Get()) boss->BackToWalking();
  });
}

void BossBase::Die() {
  // Set first, so that steps still to come can see the boss is beaten; then both pending steps are
  // stopped, the boss's own and the controller's.
  status = Status::Die;
  tween.Kill();
  if (::BossAttack* attack = bossAttack.Get()) attack->KillTween();
  if (const ::BossSound* sounds = bossSound.Get()) PlaySound(sounds->soundDie);
  Ref<BossBase> self(this);
  auto gone = [self] {
    if (BossBase* boss = self.Get()) boss->LeaveArena();
  };
  BossAnimBase* anim = bossAnim.Get();
  if (!anim || anim->anim_Die.empty()) {
    gone();
    return;
  }
  anim->SetAnim(0, anim->anim_Die, false, gone);
}

void BossBase::LeaveArena() {
  ICoinSpawner* coins = spawnerCoin.Get();
  // The boss goes before the coins are spawned. The callback below captures nothing, so it does
  // not depend on the boss.
  gameObject()->SetActive(false);
  if (coins) {
    coins->Spawner([] { EventDispatcher::Dispatch(EventStruct::EventBossDie{}); });
  } else {
    Log::ErrorF("Boss \"{}\" has no spawnerCoin: no coins, the exit opens at once", gameObject()->name);
    EventDispatcher::Dispatch(EventStruct::EventBossDie{});
  }
}

void BossBase::TurnUpright(float seconds, std::function<void()> done, TweenHandle& into, Transform* which) {
  into.Kill();
  Rigidbody2D* body = (which == nullptr || which == transform()) ? rg2D.Get() : nullptr;
  Transform* target = which ? which : transform();
  const float start = body ? body->rotation() : target->eulerAngles().z;
  // From 350 degrees the delta is 10, so halfway the angle is 355 and the end is 360, not a spin
  // back through 350 degrees.
  const float delta = Mathf::DeltaAngle(start, 0.f);
  Ref<Rigidbody2D> bodyRef(body);
  Ref<Transform> targetRef(target);
  // Remembered apart from the Ref: if the body goes midway, the tween does nothing more and does
  // not fall back to turning the transform.
  const bool useBody = body != nullptr;
  into = Tween::Float(0.f, 1.f, seconds,
                      [bodyRef, targetRef, useBody, start, delta](float t) {
                        const float angle = start + delta * t;
                        if (useBody) {
                          if (Rigidbody2D* b = bodyRef.Get()) {
                            // Zeroed at each step, or leftover spin would keep turning the body
                            // between steps.
                            b->SetAngularVelocity(0.f);
                            b->SetRotation(angle);
                          }
                        } else if (Transform* tr = targetRef.Get()) {
                          tr->SetEulerAngles({0.f, 0.f, angle});
                        }
                      })
             .SetLink(this)
             .OnComplete([done = std::move(done)] {
               if (done) done();
             });
}

void BossBase::OnPlayerLoser(const EventStruct::PlayerLoser& e) {
  EnemyBase::OnPlayerLoser(e);
  if (::BossAttack* attack = bossAttack.Get()) attack->KillTween();
  PlayDefault(true);
}

void BossBase::Update() {
  if (status != tracedStatus) {
    tracedStatus = status;
    if (Trace::Enabled()) {
      const Vector3 at = transform()->position();
      std::string name = std::to_string(static_cast<int>(status));
      for (const auto& [text, value] : *EnumNames<EnemyStatus>::Get())
        if (value == static_cast<int>(status)) name = std::string(text);
      Trace::Event("boss", {{"status", name}, {"x", at.x}, {"y", at.y}, {"heart", curHeart}});
    }
  }
  Transform* face = look.Get();
  if (!face || status != Status::Normal) return;
  const ::EnemyMove* move = enemyMove.Get();
  if (!move || move->curSpeed == 0.f) return;
  const Vector3 s = face->localScale();
  // The absolute value makes this repeatable: scale 0.8 at speed -3 gives -0.8 and stays there
  // next frame instead of flipping back. A speed of 0 has already returned, keeping the last
  // facing.
  const float sx = move->curSpeed > 0.f ? std::abs(s.x) : -std::abs(s.x);
  if (sx != s.x) face->SetLocalScale({sx, s.y, s.z});
}

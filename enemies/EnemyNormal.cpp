/*
 * Adds animation, facing and a death show to the base enemy. Update turns the art and lets
 * ShowStatus start a loop when status differs from shownStatus. PlayOnce holds those loops back
 * through oneShotPlaying until its animation ends, then resets shownStatus so that the current
 * loop starts again.
 */
#include "enemies/EnemyNormal.h"

#include <cmath>

#include "ball/Ball.h"
#include "core/EffectPool.h"
#include "data/DataManager.h"
#include "enemies/EnemyFinePlayer.h"
#include "enemies/EnemyMove.h"
#include "engine/core/GameObject.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(EnemyNormal)

void EnemyNormal::OnCreate() {
  EnemyBase::OnCreate();
  if (EnemyFinePlayer* detector = enemyFinePlayer.Get()) detector->Init(this);
  if (!anim) anim = GetComponent<AnimationController>();
}

void EnemyNormal::CollisionBall(Ball* ball) {
  // Tells a survived stomp from other touches: from 2 hit points to 1 plays the hurt animation,
  // while a side touch leaves the count equal.
  const int before = curHeart;
  EnemyBase::CollisionBall(ball);
  // A stomp it survived shows; a hit it dealt does not interrupt its walk.
  if (gameObject()->activeSelf() && curHeart < before) PlayOnce(anim_Hurt);
}

void EnemyNormal::PlaySoundDie() const {
  if (soundDie.empty()) return;
  if (SoundManager* sound = SoundManager::InstanceIfAny()) sound->PlaySound(soundDie, false);
}

void EnemyNormal::ShowDeath() const {
  PlaySoundDie();
  if (DataManager* data = DataManager::InstanceIfAny())
    if (EffectPool* pool = data->effectPool.Get())
      pool->ShowEffect(EffectPool::EffectName::EnemyBomb, transform()->position(), Vector2::up());
}

void EnemyNormal::Die() {
  EnemyBase::Die();
  ShowDeath();
}

void EnemyNormal::PlayOnce(const std::string& name) {
  AnimationController* controller = anim.Get();
  if (!controller || name.empty()) return;
  oneShotPlaying = true;
  Ref<EnemyNormal> self(this);
  controller->SetAnim(0, name, false, [self] {
    if (EnemyNormal* enemy = self.Get()) {
      enemy->oneShotPlaying = false;
      enemy->shownStatus = EnemyStatus::Hello;  // shows the status's loop again
    }
  });
}

void EnemyNormal::ShowStatus() {
  AnimationController* controller = anim.Get();
  // A status change during a one-off is not lost: shownStatus stays behind and the change shows
  // once the one-off ends.
  if (!controller || oneShotPlaying || status == shownStatus) return;
  const EnemyStatus was = shownStatus;
  shownStatus = status;
  switch (status) {
    case EnemyStatus::Normal:
      controller->SetAnim(0, anim_Walk, true);
      break;
    case EnemyStatus::TargetPlayer:
      // It spots the ball first, then runs.
      if (was == EnemyStatus::Normal && !anim_Notice.empty()) {
        PlayOnce(anim_Notice);
        shownStatus = status;
      } else {
        controller->SetAnim(0, anim_Chase, true);
      }
      break;
    case EnemyStatus::Happy:
      controller->SetAnim(0, anim_Happy, true);
      break;
    // Other statuses leave the present animation running but are recorded, so a return to Normal
    // starts the walk again.
    default:
      break;
  }
}

void EnemyNormal::Update() {
  if (Transform* face = look.Get(); face && IsWalking()) {
    if (const ::EnemyMove* move = EnemyMove(); move && move->curSpeed != 0.f) {
      const Vector3 s = face->localScale();
      // Keeps the size and changes only the sign: a scale of -2 becomes 2 when walking right. At
      // zero speed the last facing stays.
      const float sx = move->curSpeed > 0.f ? std::abs(s.x) : -std::abs(s.x);
      if (sx != s.x) face->SetLocalScale({sx, s.y, s.z});
    }
  }
  ShowStatus();
}

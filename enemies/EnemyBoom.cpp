/*
 * Replaces the base's touch rules with a fuse and a blast. A side touch or the last stomp leads to
 * BoomDestroy, which plays the fuse and then calls Burst; Burst opens the zone and starts the
 * timer that switches the enemy off. Whether the zone's collider is enabled is the only record
 * that the blast is open.
 */
#include "enemies/EnemyBoom.h"

#include "ball/Ball.h"
#include "ball/BallMove.h"
#include "core/EffectPool.h"
#include "core/Extentions.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "sound/SoundManager.h"

RQ_REGISTER_COMPONENT(EnemyBoom)

void EnemyBoom::OnCreate() {
  EnemyNormal::OnCreate();
  if (Collider2D* zone = triggerBoom.Get()) zone->SetEnabled(false);
}

bool EnemyBoom::BlastOpen() const {
  const Collider2D* zone = triggerBoom.Get();
  return zone && zone->enabled();
}

void EnemyBoom::CollisionBall(Ball* ball) {
  if (!ball) return;
  const Direct side = Extentions::GetDirectionCollider(transform()->position(), ball->transform()->position(),
                                                       kStompDegrees, kStompDegrees);
  // Once the blast is open even a touch from above counts as a hit on the ball.
  if (side != Direct::Top || BlastOpen()) {
    ball->GetAttack(1, true);
    // Block stops the mover from setting the horizontal speed, which would otherwise overwrite the
    // recoil given below.
    status = EnemyStatus::Block;
    BoomDestroy();
  } else {
    --curHeart;
    if (curHeart <= 0) {
      BoomDestroy();
      if (BallMove* move = ball->BallMove()) move->JumpAddForce(1.f);
      return;
    }
    PlayOnce(anim_Hurt);
  }
  const Vector2 direction = Extentions::GetVecterDirect(side);
  PushBall(ball, direction);
  // Opposite to the ball's knock: a ball on the right goes right and the enemy left.
  if (Rigidbody2D* body = rg2D.Get()) body->AddForce(direction * -kRecoilForce, ForceMode2D::Force);
}

void EnemyBoom::BoomDestroy() {
  fuseLit = true;
  AnimationController* controller = anim.Get();
  if (!controller) {
    Burst();
    return;
  }
  oneShotPlaying = true;  // the fuse is the last thing it shows
  // The callback may come after the enemy is gone, so it goes through a Ref and checks it.
  Ref<EnemyBoom> self(this);
  controller->SetAnim(0, Anim_Attack, false, [self] {
    if (EnemyBoom* enemy = self.Get()) enemy->Burst();
  });
  // An unknown fuse animation must not leave a live bomb for ever.
  if (!controller->HasPending()) Burst();
}

void EnemyBoom::Burst() {
  // Hides the skeleton only if it sits on another object; switching off this one would end the
  // enemy before its blast.
  if (AnimationController* controller = anim.Get())
    if (SkeletonRenderer* skeleton = controller->Skeleton())
      if (Component* renderer = dynamic_cast<Component*>(skeleton); renderer && renderer->gameObject() != gameObject())
        renderer->gameObject()->SetActive(false);
  if (Collider2D* zone = triggerBoom.Get()) zone->SetEnabled(true);
  PlaySoundDie();
  if (!effectData.effectName.empty())
    if (DataManager* data = DataManager::InstanceIfAny())
      if (EffectPool* pool = data->effectPool.Get()) pool->ShowEffect(effectData, transform()->position());
  Ref<GameObject> self(gameObject());
  // A repeated burst restarts the timer instead of leaving two running. The handle is the base's,
  // so OnDisable cancels it too.
  tween.Kill();
  tween = Tween::DelayedCall(
              kBlastSeconds,
              [self] {
                if (GameObject* go = self.Get()) go->SetActive(false);
              },
              /*realTime=*/true)
              .SetLink(this);
}

void EnemyBoom::TriggerBall(Ball* ball) {
  if (ball && BlastOpen()) ball->GetAttack(1, true);
}

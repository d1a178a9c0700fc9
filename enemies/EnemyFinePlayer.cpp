/*
 * Each physics step writes the owner's status from what the ray bunches saw, and EnemyMove reads
 * it to chase or patrol. Without Init it does nothing.
 */
#include "enemies/EnemyFinePlayer.h"

#include "ball/Ball.h"
#include "enemies/EnemyBase.h"
#include "engine/core/GameObject.h"

RQ_REGISTER_COMPONENT(EnemyFinePlayer)

void EnemyFinePlayer::Init(EnemyBase* owner) { enemy = owner; }
EnemyBase* EnemyFinePlayer::Enemy() const { return enemy.Get(); }

bool EnemyFinePlayer::SeesBall() const {
  for (const Ref<BunchRayCast>& bunch : lstRaycaster2D) {
    const BunchRayCast* rays = bunch.Get();
    if (!rays) continue;
    for (const Ref<GameObject>& seen : rays->LstObjlook())
      if (const GameObject* object = seen.Get(); object && object->GetComponent<Ball>()) return true;
  }
  return false;
}

void EnemyFinePlayer::FixedUpdate() {
  EnemyBase* owner = enemy.Get();
  // Block, Happy and the rest are left alone; overwriting them with Normal would set a stopped
  // enemy walking again.
  if (!owner || !owner->IsWalking()) return;
  owner->status = SeesBall() ? EnemyBase::EnemyStatus::TargetPlayer : EnemyBase::EnemyStatus::Normal;
}

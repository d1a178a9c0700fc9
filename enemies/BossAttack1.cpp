#include "enemies/BossAttack1.h"

#include "core/IBulletFire.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "enemies/BossAnimBase.h"
#include "enemies/BossBase.h"
#include "enemies/EnemyMove.h"

RQ_REGISTER_COMPONENT(BossAttack1)

using Status = EnemyBase::EnemyStatus;

void BossAttack1::BeforAttack() {
  BossBase* owner = boss.Get();
  if (!owner) return;
  tween.Kill();
  Ref<BossAttack1> self(this);
  // It keeps walking away from the bound while it straightens up.
  owner->TurnUpright(kTurnSeconds, [self] {
    BossAttack1* attack = self.Get();
    BossBase* b = attack ? attack->boss.Get() : nullptr;
    if (!b) return;
    b->status = Status::Attack;
    b->FreezeRotation(true);
    // It stands its ground to wind up.
    if (EnemyMove* move = b->EnemyMove()) move->Stop();
    auto leap = [self] {
      BossAttack1* a = self.Get();
      BossBase* bb = a ? a->boss.Get() : nullptr;
      if (!bb || bb->status != Status::Attack) return;
      bb->PlayDefault(true);
      // Straight up from where it stands, so it comes down where the ball saw it leave.
      if (EnemyMove* move = bb->EnemyMove()) {
        move->Stop();
        move->Jump();
      }
    };
    BossAnimBase* anim = b->BossAnim();
    if (anim && !anim->anim_ATK_Start.empty())
      anim->SetAnim(0, anim->anim_ATK_Start, false, leap);
    else
      leap();
  }, tween);
}

void BossAttack1::Attack(Action callback) {
  BossBase* owner = boss.Get();
  if (!owner) return;
  // The crash stops it dead.
  if (EnemyMove* move = owner->EnemyMove()) move->Stop();
  Ref<BossAttack1> self(this);
  AfterEndAnimation([self, callback] {
    if (BossAttack1* attack = self.Get()) attack->Block(callback);
  });
}

void BossAttack1::Block(Action callback) {
  BossBase* owner = boss.Get();
  if (!owner || owner->status == Status::Die) return;
  fireBullet();
  StunInBlock(callback);
}

void BossAttack1::fireBullet() {
  volley.clear();
  if (!bulletPref) {
    Log::ErrorF("BossAttack1 on \"{}\" has no bulletPref; no volley", gameObject()->name);
    return;
  }
  // The bullets belong to the level, not to the boss: they fly on if it dies.
  Transform* level = boss ? boss->transform()->parent() : transform()->parent();
  for (const Ref<Transform>& point : lstFirePoint) {
    Transform* from = point.Get();
    if (!from) continue;
    GameObject* bullet = PrefabLibrary::Instantiate(bulletPref.name, level, from->position());
    if (!bullet) continue;
    bullet->transform()->SetEulerAngles(Vector3::zero());
    volley.emplace_back(bullet);
    if (IBulletFire* fire = bullet->GetComponent<IBulletFire>())
      fire->FireDirection(from->up());
    else
      Log::ErrorF("BossAttack1: \"{}\" cannot be fired along a direction", bulletPref.name);
  }
}

/*
 * Supplies the plain turn, wind-up and leap, plus two building blocks for derived controllers: the
 * end animation and the timed stun. Steps are chained through callbacks that hold a Ref and look
 * up the controller and its boss again, since either may be gone by then. Timed steps share the
 * one handle `tween`, which is killed before a new one starts.
 */
#include "enemies/BossAttack.h"

#include "enemies/BossAnimBase.h"
#include "enemies/BossBase.h"
#include "enemies/BossSound.h"
#include "enemies/EnemyMove.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(BossAttack)

BossAnimBase* BossAttack::bossAnim() const {
  const BossBase* owner = boss.Get();
  return owner ? owner->BossAnim() : nullptr;
}

void BossAttack::OnDisable() { tween.Kill(); }
void BossAttack::OnDestroy() { tween.Kill(); }

void BossAttack::BeforAttack() {
  BossBase* owner = boss.Get();
  if (!owner) return;
  owner->status = EnemyBase::EnemyStatus::Attack;
  tween.Kill();
  Ref<BossAttack> self(this);
  owner->TurnUpright(kTurnSeconds, [self] {
    BossAttack* attack = self.Get();
    BossBase* b = attack ? attack->boss.Get() : nullptr;
    if (!b) return;
    BossAnimBase* anim = b->BossAnim();
    auto leap = [self] {
      BossAttack* a = self.Get();
      BossBase* bb = a ? a->boss.Get() : nullptr;
      if (!bb) return;
      if (BossAnimBase* an = bb->BossAnim()) an->SetAnim(0, an->anim_ATK_Start, true);
      if (EnemyMove* move = bb->EnemyMove()) move->Jump();
    };
    // Without a wind-up animation there is no end callback to wait for, so the leap runs at once.
    if (anim && !anim->anim_ATK_Start.empty())
      anim->SetAnim(0, anim->anim_ATK_Start, false, leap);
    else
      leap();
  }, tween);
}

void BossAttack::Attack(Action) {}

// With a boss present, `next` runs exactly once on the path without an end animation, immediately
// and inside this call; otherwise it is handed to SetAnim. Without a boss it is dropped.
void BossAttack::AfterEndAnimation(Action next) {
  BossBase* owner = boss.Get();
  if (!owner) return;
  BossAnimBase* anim = owner->BossAnim();
  if (anim && !anim->anim_ATK_End.empty())
    anim->SetAnim(0, anim->anim_ATK_End, false, std::move(next));
  else if (next)
    next();
}

void BossAttack::StunInBlock(Action callback) {
  using Status = EnemyBase::EnemyStatus;
  BossBase* owner = boss.Get();
  if (!owner) return;
  owner->status = Status::Block;
  if (const ::BossSound* sounds = owner->BossSound()) owner->PlaySound(sounds->soundShock);
  if (BossAnimBase* anim = owner->BossAnim()) anim->SetAnim(0, anim->anim_Shock, true);
  tween.Kill();
  Ref<BossAttack> self(this);
  tween = Tween::DelayedCall(
              timeBlock,
              [self, callback] {
                BossAttack* attack = self.Get();
                BossBase* b = attack ? attack->boss.Get() : nullptr;
                // With timeBlock at 3, a stomp after 1 s that changes the status makes this return
                // at 3 s, leaving the newer state alone.
                if (!b || b->status != Status::Block) return;
                b->PlayDefault(true);
                b->FreezeRotation(false);
                b->status = Status::Normal;
                if (callback) callback();
              },
              /*realTime=*/true)
              .SetLink(this);
}

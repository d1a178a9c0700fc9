/*
 * Splits the attack over two calls: BeforAttack() only sets the status, and Attack() stuns the
 * boss on a real-time timer that ends in a fresh jump. The timer sits in the inherited `tween`, so
 * killing that handle cancels the jump and the callback too.
 */
#include "enemies/BossAttack2.h"

#include "enemies/BossAnimBase.h"
#include "enemies/BossBase.h"
#include "enemies/EnemyMove.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(BossAttack2)

using Status = EnemyBase::EnemyStatus;

void BossAttack2::BeforAttack() {
  if (BossBase* owner = boss.Get()) owner->status = Status::Attack;
}

void BossAttack2::Attack(Action callback) {
  BossBase* owner = boss.Get();
  if (!owner) return;
  owner->status = Status::Block;
  // Stunned where it came down, not sliding on.
  if (EnemyMove* move = owner->EnemyMove()) move->Stop();
  if (const ::BossSound* sounds = owner->BossSound()) owner->PlaySound(sounds->soundShock);
  if (BossAnimBase* anim = owner->BossAnim()) anim->SetAnim(0, anim->anim_Shock, true);
  tween.Kill();
  Ref<BossAttack2> self(this);
  // Unlike StunInBlock(), the end of this stun does not test the status, so an event that must cut
  // it short has to kill `tween`. The walking look is restored before the jump, and the callback
  // comes last, when the boss is already moving.
  tween = Tween::DelayedCall(
              timeBlock,
              [self, callback] {
                BossAttack2* attack = self.Get();
                BossBase* b = attack ? attack->boss.Get() : nullptr;
                if (!b) return;
                // Whatever happened meanwhile, it hops on.
                b->status = Status::Normal;
                b->PlayDefault(true);
                if (EnemyMove* move = b->EnemyMove()) move->Jump();
                if (callback) callback();
              },
              /*realTime=*/true)
              .SetLink(this);
}

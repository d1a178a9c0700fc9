/*
 * Drives the hopping boss from its contacts, with `status` deciding what a landing leads to. A
 * landing in Hello starts the wait, one in Normal hops again, and one in Attack goes to the attack
 * controller. After a hit that LoseHeart accepts, HopOn returns the boss to the hopping cycle.
 */
#include "enemies/Boss2.h"

#include "enemies/EnemyMove.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(Boss2)

using Status = EnemyBase::EnemyStatus;

void Boss2::StartBeforRun() {
  status = Status::Hello;
  // Another landing while still in Hello starts the wait afresh instead of leaving two calls
  // pending.
  tween.Kill();
  // The boss may be gone or in another state when the delay ends, so the callback holds a Ref and
  // checks the status again.
  Ref<Boss2> self(this);
  tween = Tween::DelayedCall(
              kWaitBeforeRun,
              [self] {
                if (Boss2* boss = self.Get(); boss && boss->status == Status::Hello) {
                  boss->status = Status::Normal;
                  if (::EnemyMove* move = boss->EnemyMove()) move->Jump();
                }
              },
              /*realTime=*/true)
              .SetLink(this);
}

void Boss2::OnContactBegin(const Collision2D& collision) {
  if (!collision.gameObject) return;
  const GameObject& other = *collision.gameObject;
  // A bound need not lie underneath, so it is handled before the landing test. If BeforAttack
  // changes the status, the switch below already acts on the new one.
  if (status == Status::Normal && other.CompareTag("Bound")) {
    if (::EnemyMove* move = enemyMove.Get()) move->MoveBack();
    if (::BossAttack* attack = bossAttack.Get()) attack->BeforAttack();
  }
  if (!IsUnderneath(collision)) return;
  if (ImpactSpeed() > kHardLanding) ShowHardLanding(collision, /*crack=*/false);
  switch (status) {
    case Status::Hello:
      StartBeforRun();
      break;
    case Status::Normal:
      if (::EnemyMove* move = enemyMove.Get()) move->Jump();
      break;
    case Status::Attack:
      if (::BossAttack* attack = bossAttack.Get()) attack->Attack({});
      break;
    default:
      break;
  }
}

void Boss2::HopOn() {
  status = Status::Normal;
  PlayDefault(true);
  if (::EnemyMove* move = enemyMove.Get()) move->Jump();
}

void Boss2::OnHit() {
  if (!LoseHeart()) return;
  Ref<Boss2> self(this);
  PlayHit([self] {
    if (Boss2* boss = self.Get()) boss->HopOn();
  });
}

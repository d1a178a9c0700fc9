/*
 * Adapts the common boss to one whose cycle is run by BossAttack3. Both StartBeforRun and the end
 * of a hurt hand over to its StartBeforAttack1, and the common boss's walking behaviour is the
 * fallback when the attack controller is of another type.
 */
#include "enemies/Boss3.h"

#include "ball/Ball.h"
#include "core/Extentions.h"
#include "engine/core/GameObject.h"

RQ_REGISTER_COMPONENT(Boss3)

using Status = EnemyBase::EnemyStatus;

void Boss3::StartBeforRun() {
  if (::BossAttack3* attack = BossAttack3()) {
    attack->StartBeforAttack1();
    return;
  }
  BossBase::StartBeforRun();
}

void Boss3::CollisionBall(Ball* ball) {
  if (!ball) return;
  const Direct side = Extentions::GetDirectionCollider(transform()->position(), ball->transform()->position(),
                                                       kSideDegrees, kSideDegrees);
  // From the side or below the ball is hurt in every state. From above, Normal hurts the ball and
  // Block hurts the boss, while in other states the ball is only pushed.
  if (side != Direct::Top || status == Status::Normal) {
    // Rolling, it hurts from above too.
    ball->GetAttack(1, true);
  } else if (status == Status::Block) {
    // The attack's tween is stopped first, since OnHit may start a sequence of its own that ends
    // in StartBeforAttack1.
    if (::BossAttack* attack = bossAttack.Get()) attack->KillTween();
    OnHit();
  }
  PushBall(ball, Extentions::GetVecterDirect(side));
}

void Boss3::OnHit() {
  if (!LoseHeart()) return;
  Ref<Boss3> self(this);
  PlayHit([self] {
    Boss3* boss = self.Get();
    if (!boss) return;
    if (::BossAttack3* attack = boss->BossAttack3())
      attack->StartBeforAttack1();
    else
      boss->BackToWalking();
  });
}

void Boss3::OnPlayerLoser(const EventStruct::PlayerLoser& e) {
  BossBase::OnPlayerLoser(e);
  if (::BossAttack3* attack = BossAttack3()) attack->StopRumble();
}

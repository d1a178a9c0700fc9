#include "enemies/Boss3Creep.h"

#include "enemies/Boss3.h"
#include "enemies/BossAttack3.h"

RQ_REGISTER_COMPONENT(Boss3Creep)

void Boss3Creep::Die() {
  EnemyNormal::Die();
  // Once: a second report of the same death (the ball and the creep both see the touch)
  // must not stun the boss twice.
  if (dead) return;
  dead = true;
  if (Boss3* owner = _boss3.Get())
    if (::BossAttack3* attack = owner->BossAttack3()) attack->GetShock();
}

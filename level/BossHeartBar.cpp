/*
 * Init keeps the boss, and each later Show reads its heart fraction afresh.
 */
#include "level/BossHeartBar.h"

#include "enemies/BossBase.h"
#include "engine/core/Transform.h"

RQ_REGISTER_COMPONENT(BossHeartBar)

void BossHeartBar::Init(IBoss* newBoss) {
  // A null boss, or one not derived from BossBase, leaves this empty and Show then does nothing.
  boss = dynamic_cast<BossBase*>(newBoss);
  if (const BossBase* b = boss.Get())
    if (::IconBoss* portrait = IconBoss.Get()) portrait->SetIcon(b->Icon());
}

void BossHeartBar::Show() {
  const BossBase* b = boss.Get();
  Transform* fill = objPercent.Get();
  if (!b || !fill) return;
  const Vector3 s = fill->localScale();
  fill->SetLocalScale({b->HeartFraction(), 1.f, s.z});
}

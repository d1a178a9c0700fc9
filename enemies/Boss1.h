#pragma once
// Boss one: walks, and at a bound leaps and crashes down with a volley of bullets (its
// attack controller is a BossAttack1). Everything else is the common boss's.
#include "enemies/Boss1Animation.h"
#include "enemies/BossBase.h"

class Boss1 : public BossBase {
  RQ_COMPONENT(Boss1)

 public:
  Ref<Boss1Animation> boss1Animation;

  template <class F>
  static void DeclareFields(F& f) {
    BossBase::DeclareFields(f);
    f.Add("boss1Animation", &Boss1::boss1Animation);
  }

  void CollisionBall(Ball* ball) override;
  void OnCreate() override;
};

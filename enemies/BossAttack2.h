#pragma once
// Boss two's attack: turning at a bound only marks the attack; its blow is the next time
// the boss comes down, which stuns it for `timeBlock` s; then it hops on.
#include "enemies/BossAttack.h"

class BossAttack2 : public BossAttack {
  RQ_COMPONENT(BossAttack2)

 public:
  template <class F>
  static void DeclareFields(F& f) {
    BossAttack::DeclareFields(f);
  }

  void BeforAttack() override;
  void Attack(Action callback) override;
};

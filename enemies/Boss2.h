#pragma once
// Boss two: hops all the time it walks. At a bound it turns and attacks (BossAttack2), and
// the first time it comes down after that, hard or not, it is stunned. Only a landing above
// 8 m/s shakes the ground (no crack, and the ball gets no softer threshold).
#include "enemies/BossBase.h"

class Boss2 : public BossBase {
  RQ_COMPONENT(Boss2)

 public:
  template <class F>
  static void DeclareFields(F& f) {
    BossBase::DeclareFields(f);
  }

  void OnContactBegin(const Collision2D& collision) override;
  void StartBeforRun() override;
  void OnHit() override;

  // Walking again: Normal, the walking loop and a hop.
  void HopOn();
};

#pragma once
// Boss three: rolls about with a rumbling loop, and landing on it while it rolls hurts the
// ball. At a bound it stops, stands up and calls down a creep on the ball's side; only when
// that creep dies is the boss stunned and open to a stomp. After a stun or a hurt it stands
// 2 s, then rolls again.
//
// Its parts are a Boss3Animation, a BossAttack3 and a BossSound3 (the typed views below).
#include "enemies/Boss3Animation.h"
#include "enemies/BossAttack3.h"
#include "enemies/BossBase.h"
#include "enemies/BossSound3.h"

class Boss3 : public BossBase {
  RQ_COMPONENT(Boss3)

 public:
  template <class F>
  static void DeclareFields(F& f) {
    BossBase::DeclareFields(f);
  }

  Boss3Animation* Boss3Anim() const { return dynamic_cast<Boss3Animation*>(bossAnim.Get()); }
  ::BossAttack3* BossAttack3() const { return dynamic_cast<::BossAttack3*>(bossAttack.Get()); }
  BossSound3* bossSound3() const { return dynamic_cast<BossSound3*>(bossSound.Get()); }

  void CollisionBall(Ball* ball) override;
  void StartBeforRun() override;
  void OnHit() override;

 protected:
  void OnPlayerLoser(const EventStruct::PlayerLoser& e) override;
};

#pragma once
// The creep boss three calls down: an ordinary enemy, except that its death, however it
// comes (stomped, or run into by a ball with the undying skill), stuns the boss that
// called it.
#include "enemies/EnemyNormal.h"

class Boss3;

class Boss3Creep : public EnemyNormal {
  RQ_COMPONENT(Boss3Creep)

 public:
  template <class F>
  static void DeclareFields(F& f) {
    EnemyNormal::DeclareFields(f);
  }

  Boss3* boss3() const { return _boss3.Get(); }
  void Init(Boss3* owner) { _boss3 = owner; }

  void Die() override;

 private:
  Ref<Boss3> _boss3;
  bool dead = false;
};

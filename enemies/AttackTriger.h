#pragma once
// The reach of a boss's blow: a trigger zone that hands the ball entering it to the boss's
// own contact rule, as if the ball had touched the boss. It checks nothing itself.
//
// Content: "boss": the boss (any EnemyBase) whose rule applies.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "enemies/EnemyBase.h"

class AttackTriger : public Component {
  RQ_COMPONENT(AttackTriger)

 public:
  Ref<EnemyBase> boss;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("boss", &AttackTriger::boss);
  }

  void OnTriggerEnter2D(Collider2D* other) override;
};

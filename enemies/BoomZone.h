#pragma once
// The exploding enemy's blast zone, on a child of the enemy: a ball entering it is handed to
// the enemy (EnemyBoom::TriggerBall), which hurts it while the blast is open.
#include "ball/ITriggerBall.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class EnemyBoom;

class BoomZone : public Component, public ITriggerBall {
  RQ_COMPONENT(BoomZone)

 public:
  template <class F>
  static void DeclareFields(F& f) {}

  void TriggerBall(Ball* ball) override;
};

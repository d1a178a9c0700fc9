#pragma once
// Boss five: walks and leaps like boss one, and the crash of its landing shakes a rain of
// pinecones loose over the arena (its attack controller is a BossAttack5). Everything else
// is the common boss's.
#include "enemies/Boss5Animation.h"
#include "enemies/BossBase.h"

class Boss5 : public BossBase {
  RQ_COMPONENT(Boss5)

 public:
  Ref<Boss5Animation> boss5Animation;

  template <class F>
  static void DeclareFields(F& f) {
    BossBase::DeclareFields(f);
    f.Add("boss5Animation", &Boss5::boss5Animation);
  }

  void CollisionBall(Ball* ball) override;
  void OnCreate() override;
};

#pragma once
// An enemy's eyes: bunches of rays (BunchRayCast) that the enemy looks along. While one of
// them sees the ball the owner chases it; when none does it goes back to patrolling. It
// looks only while its owner walks under its own control.
//
// Content: "lstRaycaster2D": the bunches, scanned in order.
#include <vector>

#include "ball/BunchRayCast.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class EnemyBase;

class EnemyFinePlayer : public Component {
  RQ_COMPONENT(EnemyFinePlayer)

 public:
  std::vector<Ref<BunchRayCast>> lstRaycaster2D;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("lstRaycaster2D", &EnemyFinePlayer::lstRaycaster2D);
  }

  void Init(EnemyBase* owner);
  EnemyBase* Enemy() const;
  // True when a ray of a bunch saw the ball in its latest cast.
  bool SeesBall() const;

  void FixedUpdate() override;

 private:
  Ref<EnemyBase> enemy;
};

#pragma once
// Boss five's look driven by an animation state machine (for a skeleton set up with one):
// the parameters "Attack" and "Shock" (booleans), "Hit" (trigger) and "Die" (boolean). The
// fight itself plays its animations by name through BossAnimBase; this is for looks only.
#include "core/AnimationBase.h"

class Boss5Animation : public AnimationBase {
  RQ_COMPONENT(Boss5Animation)

 public:
  template <class F>
  static void DeclareFields(F&) {}

  void PlayStartAttackAnimation() { SetBool("Attack", true); }
  void PlayEndAttackAnimation() { SetBool("Attack", false); }
  void PlayShockAnimation() { SetBool("Shock", true); }
  void PlayEndShockAnimation() { SetBool("Shock", false); }
  void PlayHitAnimation() { SetTrigger("Hit"); }
  void PlayDeadAnimation() { SetBool("Die", true); }
};

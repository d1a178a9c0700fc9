#pragma once
// The puff of dust where the ball takes off and lands, from the effect pool.
#include "core/EffectData.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Math.h"

class BallEffect : public Component {
  RQ_COMPONENT(BallEffect)
 public:
  EffectData ps_BallJump;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("ps_BallJump", &BallEffect::ps_BallJump);
  }

  // Shows the puff at `position` (depth 0), its up axis from there toward the ball's centre.
  void ShowJumpEffect(Vector2 position);
};

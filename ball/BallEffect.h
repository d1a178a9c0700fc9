#pragma once
// The ball's puff of dust at take-off and at landing, from the effect pool, turned so that it
// blows away from the ground toward the ball's centre.
//
// Content: "ps_BallJump": the pooled effect.
#include "core/EffectData.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Ball;

class BallEffect : public Component {
  RQ_COMPONENT(BallEffect)

 public:
  EffectData ps_BallJump;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("ps_BallJump", &BallEffect::ps_BallJump);
  }

  // The puff at `position` (a point on the ground under the ball).
  void ShowJumpEffect(Vector2 position);

  void Awake() override;
};

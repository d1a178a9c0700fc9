#pragma once
// The zone outside a level's playable area. A ball that falls into it is held (Block),
// costs a life two seconds later and is then taken back to its checkpoint by the level flow.
// A carried ball is never caught: a carrier may dip through the zone with the ball on it.
#include <functional>

#include "ball/ITriggerBall.h"
#include "engine/content/ComponentType.h"
#include "engine/tween/TweenHandle.h"

class Collider2D;

class BoundCS : public Component, public ITriggerBall {
  RQ_COMPONENT(BoundCS)
 public:
  // Real-time seconds between the fall and the hit with the return to the checkpoint.
  static constexpr float kReturnDelay = 2.f;
  // Lives a fall costs.
  static constexpr int kFallDamage = 1;

  // What a fall does to a ball (held, a life two seconds later, back to the checkpoint);
  // `tween` is the caller's handle for the wait, linked to `link`.
  static void CatchFallen(Ball* ball, TweenHandle& tween, Object* link);

  void TriggerBall(Ball* ball) override;
  void OnTriggerStay2D(Collider2D* other) override;
  void OnDisable() override;

 private:
  void Catch(Ball* ball);

  TweenHandle tween;
};

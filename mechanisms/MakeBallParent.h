#pragma once
// A carrier of the ball (a car's deck, a cart): the ball that touches it rides along as its
// child, is not lost to the fall-out zone while it rides, and is let go when it leaves the
// deck or jumps off.
#include "ball/ICarrier.h"
#include "ball/ICollisionBall.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class MakeBallParent : public Component, public ICollisionBall, public ICarrier {
  RQ_COMPONENT(MakeBallParent)

 public:
  template <class F>
  static void DeclareFields(F& f) {}

  void CollisionBall(Ball* ball) override;
  void OnCollisionExit2D(const Collision2D& collision) override;

  // Puts a carried object back under the running level's map (the scene's top without one).
  static void Release(Transform* child);
};

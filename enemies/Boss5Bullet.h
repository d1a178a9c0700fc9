#pragma once
// A pinecone of boss five's rain. It waits, switched off, above its drop point; the rain
// switches it on and it falls under the physics. It hurts the ball it touches and switches
// itself off on any contact that begins (the ball, the ground, the boss), so it lies ready
// for the next rain that lights its warning.
//
// Give it a dynamic body (gravity on, rotation frozen) and a solid collider.
#include "ball/ICollisionBall.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class Boss5Bullet : public Component, public ICollisionBall {
  RQ_COMPONENT(Boss5Bullet)

 public:
  template <class F>
  static void DeclareFields(F&) {}

  void CollisionBall(Ball* ball) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
};

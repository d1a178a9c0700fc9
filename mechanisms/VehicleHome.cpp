/*
 * Keeps a fixed list of transforms with their world poses, filled by Record and replayed by
 * Return, which skips parts that no longer exist.
 */
#include "mechanisms/VehicleHome.h"

#include "ball/Ball.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "mechanisms/MakeBallParent.h"

void VehicleHome::Record(Transform* part) {
  if (!part || count == kMaxParts) return;
  poses[count++] = {part, part->position(), part->eulerAngles()};
}

void VehicleHome::Return() const {
  Ball* ball = Ball::Instance();
  Transform* ballT = ball ? ball->transform() : nullptr;
  for (size_t i = 0; i < count; ++i) {
    Transform* part = poses[i].part.Get();
    if (!part) continue;
    // Must come before the part moves, since a child transform is carried along with its parent.
    if (ballT && ballT->IsChildOf(part)) MakeBallParent::Release(ballT);
    part->SetPosition(poses[i].position);
    part->SetEulerAngles(poses[i].euler);
    if (Rigidbody2D* body = part->gameObject()->GetComponent<Rigidbody2D>()) {
      // Otherwise the body would leave home again at its old speed.
      body->SetVelocity(Vector2::zero());
      body->SetAngularVelocity(0.f);
    }
  }
}

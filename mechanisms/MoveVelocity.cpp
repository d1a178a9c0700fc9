/*
 * Sets the body's velocity anew at each physics step while Move is on, so other changes to it do
 * not last.
 */
#include "mechanisms/MoveVelocity.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(MoveVelocity)

void MoveVelocity::Awake() {
  if (!rigi2D) rigi2D = GetComponent<Rigidbody2D>();
  curDirection = direction;
}

void MoveVelocity::Start() {
  // Skipped when already moving, so a MoveBack made before Start keeps its reversed direction.
  if (!Move) curDirection = direction;
}

void MoveVelocity::FixedUpdate() {
  if (!Move) return;
  if (Rigidbody2D* rb = rigi2D.Get()) rb->SetVelocity(DriveVelocity());
}

Vector2 MoveVelocity::DriveVelocity() const {
  if (!Move) return {};
  const Vector2 v = curDirection * speed;
  // Only x is slowed: (2, 1) with a factor of 0.5 becomes (1, 1).
  return {v.x * slowFactor, v.y};
}

void MoveVelocity::MoveForward() {
  Move = true;
  curDirection = direction;
}

void MoveVelocity::MoveBack() {
  Move = true;
  curDirection = -direction;
}

void MoveVelocity::Stop() {
  Move = false;
  if (Rigidbody2D* rb = rigi2D.Get()) rb->SetVelocity(Vector2{});
}

/*
 * Moves a board between two points by setting its velocity and checking its leading edge at each
 * physics step. Start measures the board, orders the points and sets off through MoveToStart or
 * MoveToEnd, which both lead to Head. Head sets the direction, and FixedUpdate checks only the end
 * that direction names.
 */
#include "mechanisms/MoveWood.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(MoveWood)

void MoveWood::Start() {
  if (!col.Get())
    for (BoxCollider2D* box : gameObject()->GetComponents<BoxCollider2D>())
      if (!box->isTrigger()) {
        col = box;
        break;
      }
  if (const BoxCollider2D* box = col.Get()) {
    const Vector3 scale = transform()->lossyScale();
    // Half the box in world size: a length of 4 at scale 0.5 gives 1. The absolute value keeps a
    // mirrored board from getting a negative width.
    width = 0.5f * (verticalMove ? box->size().y * std::fabs(scale.y) : box->size().x * std::fabs(scale.x));
  } else if (width < 0.f) {
    // Without a box the board's centre, not its edge, stops at the points.
    width = 0.f;
  }
  Transform* bottom = bottomPoint.Get();
  Transform* top = topPoint.Get();
  // FixedUpdate needs the bottom point to have the lower coordinate, otherwise each end would
  // count as reached too early.
  if (bottom && top && Axis(bottom->position()) > Axis(top->position())) {
    const Vector3 b = bottom->position();
    bottom->SetPosition(top->position());
    top->SetPosition(b);
  }
  // Must come before the first MoveToStart or MoveToEnd, since Move reads it.
  moveVectorSpeed = verticalMove ? Vector2{0.f, speed} : Vector2{speed, 0.f};
  if (direction == MovePlatformDirection::START) {
    MoveToStart();
  } else {
    MoveToEnd();
  }
}

void MoveWood::Move() {
  if (Rigidbody2D* body = Body()) body->SetVelocity(moveVectorSpeed * Sign(direction));
}

void MoveWood::Head(MovePlatformDirection d) {
  PlaySound();
  if (Rigidbody2D* body = Body()) body->SetVelocity(Vector2::zero());
  direction = d;
  targetPoint = d == MovePlatformDirection::END ? topPoint : bottomPoint;
  Move();
}

void MoveWood::MoveToEnd() { Head(MovePlatformDirection::END); }
void MoveWood::MoveToStart() { Head(MovePlatformDirection::START); }

void MoveWood::FixedUpdate() {
  Rigidbody2D* body = Body();
  if (!body) return;
  const float p = Axis(transform()->position());
  if (const Transform* bottom = bottomPoint.Get();
      bottom && direction == MovePlatformDirection::START && p - width <= Axis(bottom->position())) {
    // This branch runs again at every step while the board rests here, so the sound is stopped
    // only while it still has speed. With width 1 and the point at 0, arrival is at centre 1 or
    // below.
    if (body->velocity() != Vector2::zero()) StopSound();
    body->SetVelocity(Vector2::zero());
    if (autoMove) MoveToEnd();
  }
  if (const Transform* top = topPoint.Get();
      top && direction == MovePlatformDirection::END && p + width >= Axis(top->position())) {
    if (body->velocity() != Vector2::zero()) StopSound();
    body->SetVelocity(Vector2::zero());
    if (autoMove) MoveToStart();
  }
}

void MoveWood::OnTriggerEnter2D(Collider2D* other) {
  // Triggers such as zones do not turn the board, only solid colliders.
  if (!other || other->isTrigger() || !changeDirWhenCol) return;
  if (direction == MovePlatformDirection::START) {
    MoveToEnd();
  } else {
    MoveToStart();
  }
}

/*
 * Hurts the ball on contact and, if allowed, during it; a switch signal lets the body fall.
 */
#include "mechanisms/Spear.h"

#include "ball/Ball.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(Spear)

void Spear::Awake() {
  if (!rigi2D) rigi2D = GetComponent<Rigidbody2D>();
}

void Spear::CollisionBall(Ball* ball) {
  if (ball) ball->GetAttack(1, true);
}

void Spear::OnCollisionStay2D(const Collision2D& collision) {
  if (!hurtWhileTouching || !collision.gameObject) return;
  if (Ball* ball = collision.gameObject->GetComponent<Ball>()) ball->GetAttack(1, true);
}

void Spear::OnOff(bool On) {
  (void)On;
  if (Rigidbody2D* body = rigi2D.Get()) {
    // Nothing here sets the type back, so a later signal finds the body dynamic already and only
    // wakes it.
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->WakeUp();
  }
}

/*
 * Sets a body's velocity at the start and again at each turn, with no steering in between. The
 * axis stays fixed while the sign of `curSpeed` carries the way, so turning back is a change of
 * sign.
 */
#include "mechanisms/GroundMoveCS.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(GroundMoveCS)

void GroundMoveCS::Start() {
  if (!rg) rg = GetComponent<Rigidbody2D>();
  curSpeed = rightAndUp ? speed : -speed;
  curDirection = axisX ? Vector2{1.f, 0.f} : Vector2{0.f, 1.f};
  Drive();
}

void GroundMoveCS::Drive() {
  if (Rigidbody2D* body = rg.Get()) body->SetVelocity(curDirection * curSpeed);
}

void GroundMoveCS::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Ground")) return;
  curSpeed = -curSpeed;
  Drive();
}

void GroundMoveCS::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  collision.transform->SetParent(transform(), true);
}

void GroundMoveCS::OnCollisionExit2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  // Let go only if the player is still this platform's child; another carrier may have taken it
  // before this exit arrives.
  if (collision.transform->parent() == transform()) collision.transform->SetParent(nullptr, true);
}

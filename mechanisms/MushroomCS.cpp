/*
 * Gives a tagged ball the same upward kick however fast it was falling.
 */
#include "mechanisms/MushroomCS.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(MushroomCS)

void MushroomCS::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  Rigidbody2D* body = other->attachedRigidbody();
  if (!body) return;
  const Vector2 v = body->velocity();
  // Cleared first, or a fall at -8 m/s would eat into the kick.
  body->SetVelocity({v.x, 0.f});
  body->AddForce(impulse, ForceMode2D::Impulse);
}

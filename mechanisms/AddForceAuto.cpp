/*
 * Pushes the body set in content, or else the one Awake finds on its object, once per physics
 * step.
 */
#include "mechanisms/AddForceAuto.h"

#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(AddForceAuto)

void AddForceAuto::Awake() {
  if (!rig2D) rig2D = GetComponent<Rigidbody2D>();
}

void AddForceAuto::FixedUpdate() {
  if (!Add) return;
  if (Rigidbody2D* body = rig2D.Get()) body->AddForce(direction, ForceMode2D::Impulse);
}

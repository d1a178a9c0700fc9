/*
 * Alternates between driving the body at a set velocity and resting at a stop, with `move` as the
 * state shared by the physics step and the timer.
 */
#include "mechanisms/SpearCS.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(SpearCS)

void SpearCS::Awake() {
  if (!rig) rig = GetComponent<Rigidbody2D>();
}

void SpearCS::FixedUpdate() {
  if (!move) return;
  // Set afresh every step, so a bump cannot slow the spear for long.
  if (Rigidbody2D* body = rig.Get()) body->SetVelocity(dir);
}

void SpearCS::OnDisable() { tween.Kill(); }

void SpearCS::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Ground")) return;
  // A stop met while already resting (two stops side by side) starts no second wait.
  if (!move) return;
  if (Rigidbody2D* body = rig.Get()) body->SetVelocity(Vector2::zero());
  // Must be cleared, or the next step would drive on into the stop.
  move = false;
  tween.Kill();
  tween = Tween::DelayedCall(delay, [this] {
            dir = Vector2{-dir.x, -dir.y};
            move = true;
          }).SetLink(this);
}

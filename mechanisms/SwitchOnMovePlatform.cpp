/*
 * Judges a blow by its sideways velocity and the side it came from, and turns the object to its
 * other rest angle if both fit. The turn is a tween kept in `move`; blows landing while it runs
 * are ignored, and disabling kills it.
 */
#include "mechanisms/SwitchOnMovePlatform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(SwitchOnMovePlatform)

void SwitchOnMovePlatform::Awake() {
  if (!rb.Get()) rb = GetComponent<Rigidbody2D>();
}

void SwitchOnMovePlatform::OnDisable() { move.Kill(); }

float SwitchOnMovePlatform::Angle360() const {
  // fmod keeps the sign, so -45 stays -45 and is lifted to 315. A lean to +45 thus reads as 180 or
  // less, one to -45 as more.
  float a = std::fmod(transform()->localEulerAngles().z, 360.f);
  if (a < 0.f) a += 360.f;
  return a;
}

void SwitchOnMovePlatform::Flip(float to) {
  move = Tween::LocalRotate(transform(), {0.f, 0.f, to}, kFlipSeconds);
}

void SwitchOnMovePlatform::A() {
  move.Kill();
  Flip(-kRestAngle);
}

void SwitchOnMovePlatform::C() {
  if (!canTouch) return;
  if (Rigidbody2D* body = rb.Get()) body->SetAngularVelocity(Angle360() > 180.f ? speed : -speed);
}

void SwitchOnMovePlatform::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.transform) return;
  const float otherX = collision.transform->position().x;
  const float x = transform()->position().x;
  const float across = collision.relativeVelocity.x;
  if (across > kFlipSpeed && otherX < x) {
    if (!IsFlipping() && Angle360() <= 180.f) Flip(-kRestAngle);
  } else if (across < -kFlipSpeed && otherX > x) {
    if (!IsFlipping() && Angle360() > 180.f) Flip(kRestAngle);
  }
}

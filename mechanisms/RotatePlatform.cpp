/*
 * Helpers through which turning platforms read their angle, set their spin and snap to an angle.
 */
#include "mechanisms/RotatePlatform.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

float RotatePlatform::Angle360() const {
  float a = std::fmod(transform()->localEulerAngles().z, 360.f);
  if (a < 0.f) a += 360.f;
  // A tiny negative angle plus 360 can round to exactly 360, outside the range.
  return a >= 360.f ? 0.f : a;
}

void RotatePlatform::SetAngularVelocity(float degreesPerSecond) {
  if (Rigidbody2D* body = Body()) body->SetAngularVelocity(degreesPerSecond);
}

void RotatePlatform::SetAngle(float degrees) {
  Transform* t = transform();
  const Vector3 e = t->localEulerAngles();
  t->SetLocalEulerAngles({e.x, e.y, degrees});
  // Only without a parent does the local angle equal the body's world angle.
  if (Rigidbody2D* body = Body(); body && !t->parent()) body->SetRotation(degrees);
}

#include "mechanisms/WheelSpin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(WheelSpin)

namespace {
constexpr float kDegreesPerRadian = 57.29577951f;
}

void WheelSpin::Awake() {
  if (!body) body = gameObject()->GetComponentInParent<Rigidbody2D>();
}

float WheelSpin::TurnRate() const {
  const Rigidbody2D* rb = body.Get();
  if (!rb || radius <= 0.f) return 0.f;
  const Vector2 v = rb->velocity();
  // Along the ground or the cable, whichever way it slopes: the speed, signed by whether it
  // heads right.
  const float speed = v.x < 0.f ? -v.Magnitude() : v.Magnitude();
  return -speed / radius * kDegreesPerRadian;
}

void WheelSpin::Update() {
  const float rate = TurnRate();
  if (rate == 0.f) return;
  Vector3 e = transform()->localEulerAngles();
  e.z = std::fmod(e.z + rate * Time::deltaTime(), 360.f);
  transform()->SetLocalEulerAngles(e);
}

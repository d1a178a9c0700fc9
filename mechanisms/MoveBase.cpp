/*
 * Drives a body by rewriting its velocity, leaving the vertical part alone except in Jump. Move
 * makes one smoothing step per call and keeps its state in velocityResult, so it has to be called
 * repeatedly to reach full speed; MoveTarget does the same through Move.
 */
#include "mechanisms/MoveBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(MoveBase)

namespace {

// Critically damped smoothing toward `target` (the usual game-maths SmoothDamp), one axis.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below from being by zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // No overshoot past the target.
  if ((target - current > 0.f) == (result > target)) {
    result = target;
    velocity = (result - target) / dt;
  }
  return result;
}

}  // namespace

void MoveBase::Awake() {
  if (!rigi2d) rigi2d = GetComponent<Rigidbody2D>();
}

Vector2 MoveBase::CurVelocity() const {
  const Rigidbody2D* rb = rigi2d.Get();
  return rb ? rb->velocity() : Vector2{};
}

void MoveBase::Move(float percent) {
  Rigidbody2D* rb = rigi2d.Get();
  if (!rb) return;
  const Vector2 v = rb->velocity();
  const float dt = std::max(Time::deltaTime(), 1e-4f);
  // From rest with maxSpeed 3, percent 1 and a 0.02 s frame, omega is 8, decay about 0.852, and
  // the first step gives about 0.034; later steps grow as velocityResult.x builds up.
  const float x = SmoothDamp(v.x, maxSpeed * percent, velocityResult.x, kSmoothSeconds, dt);
  // The target is the current y, so a fall or jump is not smoothed away.
  const float y = SmoothDamp(v.y, v.y, velocityResult.y, kSmoothSeconds, dt);
  rb->SetVelocity({x, y});
}

void MoveBase::Jump(float percent) {
  Rigidbody2D* rb = rigi2d.Get();
  if (!rb) return;
  // Clearing the vertical speed first makes the jump the same whether the body was rising or
  // falling.
  rb->SetVelocity({rb->velocity().x, 0.f});
  rb->AddForce({0.f, maxForce * percent}, ForceMode2D::Force);
}

void MoveBase::MoveBack() {
  Rigidbody2D* rb = rigi2d.Get();
  if (!rb) return;
  const Vector2 v = rb->velocity();
  // A body at rest counts as moving left, so it sets off to the right.
  rb->SetVelocity({v.x > 0.f ? -maxSpeed : maxSpeed, v.y});
}

void MoveBase::Stop() {
  Rigidbody2D* rb = rigi2d.Get();
  if (!rb) return;
  rb->SetVelocity({0.f, rb->velocity().y});
}

void MoveBase::MoveTarget(Vector3 position) {
  const float dx = position.x - transform()->position().x;
  // Within one unit either side counts as arrived, which keeps the mover from swinging back and
  // forth over the target.
  if (dx > 1.f) Move(1.f);
  else if (dx < -1.f) Move(-1.f);
  else Stop();
}

#include "mechanisms/RotateWood.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "mechanisms/Switch.h"

RQ_REGISTER_COMPONENT(RotateWood)

namespace {
// Within this many degrees of the rest angle the board counts as back at rest.
constexpr float kRestTolerance = 0.5f;
}  // namespace

void RotateWood::Start() {
  if (direction == MovePlatformDirection::END) {
    rotateAngle = -std::fabs(rotateAngle);
    tempDirection = MovePlatformDirection::END;
  } else {
    rotateAngle = std::fabs(rotateAngle);
    tempDirection = MovePlatformDirection::START;
  }
  if (autoMove) {
    if (tempDirection == MovePlatformDirection::END) {
      MoveToStart();
    } else {
      MoveToEnd();
    }
  }
}

void RotateWood::TurnOn() {
  stop = false;
  turnBack = false;
  SetAngularVelocity(speed * -Sign(tempDirection));
  direction = Other(tempDirection);
}

void RotateWood::TurnOff() {
  stop = false;
  turnBack = true;
  SetAngularVelocity(speed * Sign(tempDirection));
  direction = tempDirection;
}

void RotateWood::MoveToEnd() {
  PlaySound();
  if (tempDirection == MovePlatformDirection::START) {
    TurnOn();
  } else {
    TurnOff();
  }
}

void RotateWood::MoveToStart() {
  PlaySound();
  if (tempDirection == MovePlatformDirection::START) {
    TurnOff();
  } else {
    TurnOn();
  }
}

void RotateWood::Halt(float angle) {
  stop = true;
  SetAngularVelocity(0.f);
  SetAngle(angle);
  StopSound();
}

void RotateWood::FixedUpdate() {
  if (stop) return;
  // Signed angle in (-180, 180]. A fast board passes over the rest angle between two steps,
  // so going back it stops once it has reached or crossed it, not only when it lands on it.
  float a = Angle360();
  if (a > 180.f) a -= 360.f;
  if (tempDirection == MovePlatformDirection::START) {
    if (turnBack) {
      if (a <= kRestTolerance) Halt(0.f);
    } else if (a > 0.f && a >= rotateAngle) {
      Halt(rotateAngle);
    }
  } else {
    if (turnBack) {
      if (a >= -kRestTolerance) Halt(0.f);
    } else if (a < 0.f && a <= rotateAngle) {
      Halt(rotateAngle);
    }
  }
}

void RotateWood::OnTriggerEnter2D(Collider2D* other) {
  if (!other || other->isTrigger() || !changeDirWhenCol) return;
  for (const Ref<Switch>& ref : listSwitch)
    if (Switch* s = ref.Get()) s->status = false;
  MoveToStart();
}

/*
 * Turns the platform orders into spinning at a set speed or standing still, with the sound to
 * match.
 */
#include "mechanisms/Watermill.h"

#include <cmath>

RQ_REGISTER_COMPONENT(Watermill)

void Watermill::Start() {
  if (direction == MovePlatformDirection::END) {
    direction = MovePlatformDirection::START;
    // Authored speeds of 90 and -90 both become -90.
    speed = -std::fabs(speed);
  }
  if (autoMove) {
    PlaySound();
    Spin();
  }
}

void Watermill::MoveToEnd() {
  PlaySound();
  Spin();
  direction = MovePlatformDirection::END;
}

void Watermill::MoveToStart() {
  StopSound();
  SetAngularVelocity(0.f);
  direction = MovePlatformDirection::START;
}

/*
 * Passes the switch signal to a MoveVelocity: on calls MoveForward, off calls MoveBack, and
 * without a mover the signal is ignored.
 */
#include "mechanisms/CarSwitch.h"

#include "engine/core/GameObject.h"
#include "mechanisms/MoveVelocity.h"

RQ_REGISTER_COMPONENT(CarSwitch)

void CarSwitch::Awake() {
  if (!move) move = GetComponent<MoveVelocity>();
}

void CarSwitch::OnOff(bool On) {
  MoveVelocity* mover = move.Get();
  if (!mover) return;
  if (On) mover->MoveForward();
  else mover->MoveBack();
}

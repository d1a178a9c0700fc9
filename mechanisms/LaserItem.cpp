/*
 * Passes a switch command on to the laser's TurnOn flag, inverted.
 */
#include "mechanisms/LaserItem.h"

#include "mechanisms/Laser.h"

RQ_REGISTER_COMPONENT(LaserItem)

void LaserItem::Awake() {
  if (!laser) laser = GetComponent<Laser>();
}

void LaserItem::OnOff(bool On) {
  if (Laser* beam = laser.Get()) beam->TurnOn = !On;
}

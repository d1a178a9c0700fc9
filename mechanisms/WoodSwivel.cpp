/*
 * Passes a switch's state on to the rotator's CanRotate flag, and does nothing without a rotator.
 */
#include "mechanisms/WoodSwivel.h"

#include "engine/core/GameObject.h"
#include "mechanisms/AutoRotation.h"

RQ_REGISTER_COMPONENT(WoodSwivel)

void WoodSwivel::Awake() {
  if (!autoRatation) autoRatation = GetComponent<AutoRotation>();
}

void WoodSwivel::OnOff(bool On) {
  if (AutoRotation* rotator = autoRatation.Get()) rotator->CanRotate = On;
}

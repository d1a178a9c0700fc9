/*
 * Drives the devices according to which marker object the handle's trigger enters, told apart by
 * exact name.
 */
#include "mechanisms/SwitchDrag.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "mechanisms/DeviceSound.h"

RQ_REGISTER_COMPONENT(SwitchDrag)

void SwitchDrag::Update() {
  Transform* t = transform();
  // Holds the handle at its parent's origin, so it moves only with the parent.
  if (t->localPosition() != Vector3::zero()) t->SetLocalPosition(Vector3::zero());
}

void SwitchDrag::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  const std::string& marker = other->gameObject()->name;
  if (marker == "On") {
    status = true;
    TurnOn(true);
  } else if (marker == "Off") {
    status = false;
    TurnOn(false);
  } else if (marker == "Sound") {
    DeviceSound::PlayOnce(clipSound);
  }
}

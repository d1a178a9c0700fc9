/*
 * Passes a collision on as an "off" signal to the device on the direct parent of whatever hit it;
 * higher ancestors are not searched.
 */
#include "mechanisms/StopCar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "mechanisms/IOnOffSwitch.h"

RQ_REGISTER_COMPONENT(StopCar)

void StopCar::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.transform) return;
  const Transform* parent = collision.transform->parent();
  if (!parent) return;
  if (IOnOffSwitch* device = parent->gameObject()->GetComponent<IOnOffSwitch>()) device->OnOff(false);
}

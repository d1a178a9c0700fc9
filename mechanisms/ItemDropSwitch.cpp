/*
 * Holds the item still by making its body static in Awake, until an "on" command makes it dynamic;
 * "off" is ignored, so a drop is final.
 */
#include "mechanisms/ItemDropSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(ItemDropSwitch)

void ItemDropSwitch::Awake() {
  if (!rg2d.Get()) rg2d = GetComponent<Rigidbody2D>();
  if (!boxCollider.Get()) boxCollider = GetComponent<BoxCollider2D>();
  if (Rigidbody2D* body = rg2d.Get()) body->SetBodyType(RigidbodyType2D::Static);
}

void ItemDropSwitch::OnOff(bool On) {
  if (!On) return;
  if (Rigidbody2D* body = rg2d.Get()) {
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->WakeUp();
  }
}

void ItemDropSwitch::OnTriggerExit2D(Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  // This does not wait for the switch: the player leaving the box makes it solid even while the
  // item still hangs.
  if (BoxCollider2D* box = boxCollider.Get(); box && box->isTrigger()) box->SetIsTrigger(false);
}

/*
 * Finds the box's body in Awake unless one is assigned, then overwrites its drag on entering a
 * trigger tagged Water.
 */
#include "mechanisms/BoxWater.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(BoxWater)

void BoxWater::Awake() {
  if (!rg2d) rg2d = GetComponent<Rigidbody2D>();
}

void BoxWater::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Water")) return;
  if (Rigidbody2D* rb = rg2d.Get()) rb->SetDrag(drag);
}

/*
 * Reports a landing to the carrier it touches, which decides whether to take the object.
 */
#include "mechanisms/MoveObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "mechanisms/MakeParent.h"

RQ_REGISTER_COMPONENT(MoveObstacle)

GameObject* MoveObstacle::CarriedObject() const {
  Transform* parent = transform()->parent();
  // Looks one level up only, so a nested composite is not followed to its topmost obstacle.
  if (parent && parent->gameObject()->GetComponent<MoveObstacle>()) return parent->gameObject();
  return gameObject();
}

void MoveObstacle::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject) return;
  if (MakeParent* carrier = collision.gameObject->GetComponent<MakeParent>()) carrier->AddAsChild(CarriedObject());
}

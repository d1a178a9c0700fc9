/*
 * Carries obstacles as children: MoveObstacle reports its landing through AddAsChild, and the exit
 * is handled here.
 */
#include "mechanisms/MakeParent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "mechanisms/MakeBallParent.h"
#include "mechanisms/MoveObstacle.h"

RQ_REGISTER_COMPONENT(MakeParent)

void MakeParent::AddAsChild(GameObject* obj) {
  if (!obj) return;
  Transform* t = obj->transform();
  // Above is judged by the two objects' positions: with the carrier at y 1, a box at 1.5 is taken,
  // one at 1 is not.
  if (t->position().y <= transform()->position().y || t->parent() == transform()) return;
  t->SetParent(transform(), true);
  const Vector3 local = t->localPosition();
  t->SetLocalPosition({local.x, local.y, 0.f});
}

void MakeParent::OnCollisionExit2D(const Collision2D& collision) {
  if (!collision.gameObject) return;
  const MoveObstacle* obstacle = collision.gameObject->GetComponent<MoveObstacle>();
  if (!obstacle) return;
  // The same choice as on landing, so a composite is released by its parent.
  Transform* carried = obstacle->CarriedObject()->transform();
  if (carried->parent() != transform()) return;
  MakeBallParent::Release(carried);
}

/*
 * Makes a touching ball a child of this carrier and hands it back to the map when contact ends.
 */
#include "mechanisms/MakeBallParent.h"

#include "ball/Ball.h"
#include "core/ILevelFlow.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision2D.h"

RQ_REGISTER_COMPONENT(MakeBallParent)

void MakeBallParent::CollisionBall(Ball* ball) {
  if (!ball) return;
  Transform* t = ball->transform();
  if (t->parent() == transform()) return;
  t->SetParent(transform(), true);
  const Vector3 local = t->localPosition();
  // The depth is flattened, so the ball lies in the carrier's own plane.
  t->SetLocalPosition({local.x, local.y, 0.f});
}

void MakeBallParent::OnCollisionExit2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->GetComponent<Ball>()) return;
  // A ball that already has another parent is left alone, so a late exit cannot pull it off a new
  // carrier.
  if (collision.transform->parent() != transform()) return;
  Release(collision.transform);
}

void MakeBallParent::Release(Transform* child) {
  if (!child) return;
  const ILevelFlow* flow = World::Get().Services().Get<ILevelFlow>();
  child->SetParent(flow ? flow->CurrentMapRoot() : nullptr, true);
  // Leaving a scaled carrier with the world pose kept can change the local scale, so it is set
  // back to one.
  child->SetLocalScale(Vector3::one());
  const Vector3 local = child->localPosition();
  child->SetLocalPosition({local.x, local.y, 0.f});
}

/*
 * Each Update recasts the row and overwrites one result slot per ray, so slot i holds what ray i
 * hit, or null.
 */
#include "ball/BunchRayCast.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

Vector2 BunchRayCast::PerDirectionNor() const {
  const Vector2 d = DirectionNor();
  // Directions {1, 0} and {-1, 0} both give {0, 1}, so ray 0 is the lowest either way.
  return d.x > 0.f ? Vector2{-d.y, d.x} : Vector2{d.y, -d.x};
}

Vector2 BunchRayCast::RayOrigin(int i) const {
  const Vector2 p = PerDirectionNor();
  // Integer division: 4 rays give k = 1, so they lie at -1, 0, 1 and 2 spaces.
  const int k = (numberRaycast - 1) / 2;
  const Vector2 position = transform()->position().xy();
  return position - offset - p * (space * static_cast<float>(k)) + p * (space * static_cast<float>(i));
}

void BunchRayCast::Cast() {
  const size_t count = numberRaycast > 0 ? static_cast<size_t>(numberRaycast) : 0;
  if (lstObjLook.size() != count) lstObjLook.resize(count);
  const Vector2 d = DirectionNor();
  for (size_t i = 0; i < count; ++i) {
    const RaycastHit2D hit = Physics2D::Raycast(RayOrigin(static_cast<int>(i)), d, distance, layerMask);
    lstObjLook[i] = hit.collider ? hit.collider->gameObject() : nullptr;
  }
}

RQ_REGISTER_COMPONENT(BunchRayCast)

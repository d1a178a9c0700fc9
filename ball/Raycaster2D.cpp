/*
 * Cast stores each ray's first hit that is not the ignored collider as Refs, and the getters read
 * those until the next Cast, so callers must cast again for fresh results.
 */
#include "ball/Raycaster2D.h"

#include <span>

#include "engine/physics/Physics2D.h"

Vector2 Raycaster2D::RayOrigin(int i) const {
  const Vector2 center = transform()->TransformPoint(offset);
  // Integer division: 3 rays lie at -1, 0 and 1 spacings, 4 rays at -2, -1, 0 and 1.
  return center + transform()->up() * (raySpacing * static_cast<float>(i - rayCount / 2));
}

void Raycaster2D::Cast(const Collider2D* ignoreCollider) {
  const size_t count = rayCount > 0 ? static_cast<size_t>(rayCount) : 0;
  if (rays.size() != count) rays.resize(count);
  for (size_t i = 0; i < count; ++i) {
    RaySlot& ray = rays[i];
    ray.count = Physics2D::RaycastNonAlloc(RayOrigin(static_cast<int>(i)), Vector2::right(), std::span(ray.hits),
                                           static_cast<float>(distance), layerMask);
    ray.selected = -1;
    for (int h = 0; h < ray.count; ++h) {
      if (ray.hits[static_cast<size_t>(h)].collider != ignoreCollider || !ignoreCollider) {
        ray.selected = h;
        break;
      }
    }
    const RaycastHit2D* hit = ray.selected >= 0 ? &ray.hits[static_cast<size_t>(ray.selected)] : nullptr;
    ray.collider = hit ? hit->collider : nullptr;
    ray.rigidbody = hit ? hit->rigidbody : nullptr;
  }
}

std::vector<Collider2D*> Raycaster2D::GetHitColliders() const {
  std::vector<Collider2D*> out;
  // Rays without a live collider are skipped, so an index here is not a ray index; a collider hit
  // by two rays appears twice.
  for (const RaySlot& ray : rays)
    if (Collider2D* c = ray.collider.Get()) out.push_back(c);
  return out;
}

RQ_REGISTER_COMPONENT(Raycaster2D)

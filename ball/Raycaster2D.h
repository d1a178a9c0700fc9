#pragma once
// A fan of parallel rays pointing to the world's right, stacked along the object's up
// axis around a local centre. Each ray keeps a few hits and selects the first one that is
// not the collider the caller asked to ignore (usually its own).
#include <array>
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"

class Raycaster2D : public Component {
  RQ_COMPONENT(Raycaster2D)
 public:
  static constexpr int kHitsPerRay = 4;

  int layerMask = 0;     // bit n = layer n
  Vector2 offset;        // centre of the fan, in the object's local space
  int rayCount = 1;
  int distance = 1;      // ray length (metres)
  float raySpacing = 0.f;  // gap between neighbouring rays (metres)

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("layerMask", &Raycaster2D::layerMask);
    f.Add("offset", &Raycaster2D::offset);
    f.Add("rayCount", &Raycaster2D::rayCount);
    f.Add("distance", &Raycaster2D::distance);
    f.Add("raySpacing", &Raycaster2D::raySpacing);
  }

  struct RaySlot {
    std::array<RaycastHit2D, kHitsPerRay> hits{};  // valid in the frame of the cast only
    int count = 0;
    int selected = -1;  // index into hits, -1 for none
    // The selected hit, safe to read in later frames.
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;
  };

  // Casts every ray. `ignoreCollider` may be nullptr (then the first hit is selected).
  void Cast(const Collider2D* ignoreCollider = nullptr);
  // The selected collider of each ray that has one, in ray order.
  std::vector<Collider2D*> GetHitColliders() const;
  // For each ray with a selected hit: T on the hit's body object when the hit has a body,
  // else T on the hit collider's object; rays giving nothing are skipped.
  template <class T>
  std::vector<T*> GetTargets() const;

  const std::vector<RaySlot>& Rays() const { return rays; }
  // Where ray i starts (world), for the current pose.
  Vector2 RayOrigin(int i) const;

 private:
  std::vector<RaySlot> rays;
};

template <class T>
std::vector<T*> Raycaster2D::GetTargets() const {
  std::vector<T*> out;
  for (const RaySlot& ray : rays) {
    if (ray.selected < 0) continue;
    T* target = nullptr;
    if (ray.rigidbody.IsDangling()) continue;  // the body went away since the cast
    if (const Rigidbody2D* rb = ray.rigidbody.Get()) {
      target = rb->gameObject()->GetComponent<T>();
    } else if (const Collider2D* c = ray.collider.Get()) {
      target = c->gameObject()->GetComponent<T>();
    }
    if (target) out.push_back(target);
  }
  return out;
}

#pragma once
// Result of a ray cast or circle sweep. Pointers are valid for the current frame only:
// keep a Ref<> to the collider if it is needed later.
#include "engine/core/Math.h"

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // nullptr = no hit
  // Body the hit collider is attached to; nullptr for a collider without a Rigidbody2D.
  Rigidbody2D* rigidbody = nullptr;
  // Transform of the body's object when there is a body, else of the collider's object.
  Transform* transform = nullptr;
  // World point on the surface that was hit (metres). For a cast that starts inside a
  // collider: the origin (rays) or the closest surface point (circles).
  Vector2 point;
  // Surface normal at the hit, pointing back towards the caster. A ray that starts inside
  // a collider reads the reverse of its direction.
  Vector2 normal;
  // Centre of the swept circle at the moment of the hit (equals `point` for rays).
  Vector2 centroid;
  // Distance travelled along the direction until the hit (metres); 0 for a start overlap.
  float distance = 0.f;
  // distance / the cast's length, 0..1.
  float fraction = 0.f;

  explicit operator bool() const { return collider != nullptr; }
};

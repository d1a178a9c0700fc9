#pragma once
// Water: put it next to a trigger collider; dynamic bodies whose colliders overlap that
// trigger are pushed up by the fluid they displace and slowed by it.
//
// Buoyant force = density × submerged area × |gravity| × the body's gravityScale, upward,
// at the centre of the submerged part (so a tilted box rights itself). Circles and polygons
// are clipped exactly at the surface; edges displace nothing. A body floats when its mass
// per area is below `density`.
//
// Traps:
//  - `surfaceLevel` is a world height, not relative to the object; it does not follow the
//    object when the water moves.
//  - Only the trigger colliders on this object count, and only while this component is
//    enabled. The part of a body below the surface counts even where it sticks out of the
//    trigger sideways.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class PhysicsSystem;

class BuoyancyEffector2D final : public Component {
  RQ_COMPONENT(BuoyancyEffector2D)

 public:
  ~BuoyancyEffector2D() override;

  // World y of the water surface (metres). Scripts may move it every step (waves).
  float surfaceLevel = 0.f;
  // Fluid density in kg/m². A body floats when its mass divided by its area is below this;
  // a 1 × 1 box of mass 1 floats half out in the default 2.
  float density = 2.f;
  // Extra linear damping (1/s) in the water, scaled by how much of the body is submerged.
  float linearDrag = 1.f;
  // Extra angular damping (1/s) in the water, scaled the same way.
  float angularDrag = 1.f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("surfaceLevel", &BuoyancyEffector2D::surfaceLevel);
    f.Add("density", &BuoyancyEffector2D::density);
    f.Add("linearDrag", &BuoyancyEffector2D::linearDrag);
    f.Add("angularDrag", &BuoyancyEffector2D::angularDrag);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  PhysicsSystem* system = nullptr;  // while enabled
};

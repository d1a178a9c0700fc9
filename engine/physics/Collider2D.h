#pragma once
// Base of the shapes that take part in the 2D physics world.
//
// A collider becomes a part of the nearest enabled Rigidbody2D on its own object or its
// parents; without one it is static (it still follows its Transform when moved, but pushes
// nothing and carries nothing). Shapes are given in the object's local space (metres before
// the Transform's scale) and follow its position, rotation, scale and mirroring.
//
// Enabling and disabling the component (or its object) adds and removes its shapes; contacts
// it had end with exit events after the next physics step.
//
// Traps:
//  - Box2D polygons (boxes, polygon pieces) carry a 0.01 m skin: they collide about 0.01 m
//    outside their outline, and casts find them up to 0.01 m early.
//  - Two colliders of the same body never touch each other; a static collider touches only
//    dynamic bodies, a kinematic body only dynamic bodies.
//  - The layer comes from the object's `layer` (0..31) and may change at run time; the
//    collision matrix is in Physics2D.
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;
class b2Shape;
struct b2Vec2;
class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // A trigger reports overlaps (OnTriggerEnter2D/Stay/Exit) instead of pushing back.
  // Switching ends the running contacts (exits) and begins them again as the other kind.
  bool isTrigger() const { return trigger; }
  void SetIsTrigger(bool on);
  // Centre of the shape in the object's local space (metres before scale).
  Vector2 offset() const { return centerOffset; }
  void SetOffset(Vector2 localOffset);
  // kg/m²; only matters for a body with useAutoMass, or for how a body's mass is spread
  // over its colliders. 0 = this collider adds no mass. Default 1.
  float density() const { return densityValue; }
  void SetDensity(float kilogramsPerSquareMetre);
  const PhysicsMaterial2D& sharedMaterial() const { return material; }
  void SetSharedMaterial(const PhysicsMaterial2D& m);
  float friction() const { return material.friction; }
  void SetFriction(float f);
  float bounciness() const { return material.bounciness; }
  void SetBounciness(float b);

  // The body this collider is a part of, or nullptr when it is static.
  Rigidbody2D* attachedRigidbody() const;
  // World bounds of the shapes (skin included); an empty box at the Transform when the
  // collider is not in the simulation.
  Bounds2D bounds() const;
  // Whether a world point lies inside one of the shapes (edges contain nothing).
  bool OverlapPoint(Vector2 worldPoint) const;
  // Whether this collider is in contact with (or, for triggers, overlaps) `other` now.
  bool IsTouching(const Collider2D* other) const;
  // Whether it touches any collider whose object's layer is in `layerMask`.
  bool IsTouchingLayers(int layerMask = -1) const;
  // Number of Box2D fixtures (a concave polygon is split into several). 0 when not simulated.
  int shapeCount() const;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("isTrigger", &Collider2D::trigger);
    f.Add("offset", &Collider2D::centerOffset);
    f.Add("density", &Collider2D::densityValue);
    f.Add("material", &Collider2D::material);
  }

 protected:
  Collider2D() = default;
  void OnEnable() override;
  void OnDisable() override;

  // Where shapes go while they are built: maps the object's local points into the body's
  // frame and creates the fixtures.
  class ShapeBuilder {
   public:
    // Collider-local (offset not yet applied) to body-local.
    const Affine2& toBody() const { return frame; }
    // Largest axis scale of the mapping, for radii.
    float radiusScale() const { return scale; }
    void Add(const b2Shape& shape);
    // Reports bad shape data once per rebuild, naming the collider's object.
    void Error(const char* what) const;
    // Whether Box2D can take these corners (after mapping) as one convex piece.
    static bool ValidPolygon(const b2Vec2* points, int count);

   private:
    friend class PhysicsSystem;
    Collider2D* collider = nullptr;
    b2Body* body = nullptr;
    const b2FixtureDef* def = nullptr;
    Affine2 frame;
    float scale = 1.f;
  };
  // Adds this collider's Box2D shapes through `builder`.
  virtual void BuildShapes(ShapeBuilder& builder) const = 0;
  // Shape data changed: rebuild the fixtures (cheap no-op while not in the simulation).
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  friend class ShapeBuilder;

  // Settings.
  bool trigger = false;
  Vector2 centerOffset;
  float densityValue = 1.f;
  PhysicsMaterial2D material;

  // Runtime, owned by PhysicsSystem.
  PhysicsSystem* system = nullptr;
  Rigidbody2D* attached = nullptr;
  b2Body* body = nullptr;  // the body the fixtures are on
  b2Body* ownBody = nullptr;  // the static body made for it when no Rigidbody2D takes it
  std::vector<b2Fixture*> fixtures;
  Affine2 builtFrame;  // toBody of the current fixtures
  uint64_t syncedVersion = 0;
  int appliedLayer = 0;
  bool pending = false;  // waits for its fixtures (made lazily, once a level's objects exist)
  size_t registryIndex = 0;
};

/*
 * Links a collider's settings to its Box2D fixtures, which the physics system creates and removes.
 * Enabling registers the collider, and its fixtures may be made later, so queries that need them
 * flush the system while `pending` is set. Most setters go through a rebuild, while material
 * changes are written into the existing fixtures. A null `system` means the collider is not
 * simulated: setters then only store their value.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

Collider2D::~Collider2D() {
  if (system) system->RemoveCollider(this);
}

void Collider2D::OnEnable() { World::Get().System<PhysicsSystem>().AddCollider(this); }

void Collider2D::OnDisable() {
  if (system) system->RemoveCollider(this);
}

void Collider2D::ShapeChanged() {
  if (system) system->RebuildCollider(this);
}

void Collider2D::SetIsTrigger(bool on) {
  if (on == trigger) return;
  trigger = on;
  // A trigger and a solid contact are different events: the old ones end, new ones begin.
  if (system) system->RebuildCollider(this, true);
}

void Collider2D::SetOffset(Vector2 localOffset) {
  if (!std::isfinite(localOffset.x) || !std::isfinite(localOffset.y) || localOffset == centerOffset) return;
  centerOffset = localOffset;
  ShapeChanged();
}

void Collider2D::SetDensity(float d) {
  if (!std::isfinite(d) || d == densityValue) return;
  densityValue = std::max(0.f, d);
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& m) {
  // Stored as given and clamped only on the fixtures, so friction() returns the value that was
  // set, even a negative one. Nothing is rebuilt, so running contacts go on.
  material = m;
  for (b2Fixture* f : fixtures) {
    f->SetFriction(std::max(0.f, m.friction));
    f->SetRestitution(std::max(0.f, m.bounciness));
  }
  // Box2D mixes the values into each contact when it begins; refresh the running ones.
  if (body)
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
      const Collider2D* a = reinterpret_cast<Collider2D*>(ce->contact->GetFixtureA()->GetUserData().pointer);
      const Collider2D* b = reinterpret_cast<Collider2D*>(ce->contact->GetFixtureB()->GetUserData().pointer);
      // The body's contact list covers all colliders attached to it, so contacts of the others are
      // passed over.
      if (a == this || b == this) {
        ce->contact->ResetFriction();
        ce->contact->ResetRestitution();
      }
    }
}

void Collider2D::SetFriction(float f) {
  PhysicsMaterial2D m = material;
  m.friction = f;
  SetSharedMaterial(m);
}

void Collider2D::SetBounciness(float b) {
  PhysicsMaterial2D m = material;
  m.bounciness = b;
  SetSharedMaterial(m);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The owning body may not be settled until the waiting fixtures are made.
  if (system && pending) system->Flush();
  return attached;
}

Bounds2D Collider2D::bounds() const {
  if (system && pending) system->Flush();
  if (!system) {
    const Vector3 p = transform()->position();
    return {{p.x, p.y}, {p.x, p.y}};
  }
  return system->BoundsOf(this);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  if (system && pending) system->Flush();
  for (const b2Fixture* f : fixtures)
    if (f->TestPoint({worldPoint.x, worldPoint.y})) return true;
  return false;
}

int Collider2D::shapeCount() const {
  if (system && pending) system->Flush();
  return static_cast<int>(fixtures.size());
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  return system && other && other != this && system->Touching(this, other);
}

bool Collider2D::IsTouchingLayers(int layerMask) const { return system && system->TouchingLayers(this, layerMask); }

void Collider2D::ShapeBuilder::Add(const b2Shape& shape) {
  // The definition is shared by all pieces of the collider, so each piece fills in a copy. Box2D
  // clones the shape in CreateFixture, which lets BuildShapes pass a local one.
  b2FixtureDef d = *def;
  d.shape = &shape;
  collider->fixtures.push_back(body->CreateFixture(&d));
}

void Collider2D::ShapeBuilder::Error(const char* what) const {
  const ComponentType* type = collider->Type();
  Log::ErrorF("{} on {}: {}", type ? type->name : std::string("Collider2D"), collider->gameObject()->Describe(), what);
}

bool Collider2D::ShapeBuilder::ValidPolygon(const b2Vec2* points, int count) {
  // Box2D welds corners closer than half a slop and quietly turns anything with fewer than
  // three corners left into a 2 × 2 box; refuse such pieces instead.
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  b2Vec2 kept[b2_maxPolygonVertices];
  int n = 0;
  // Squared distance, to match b2DistanceSquared: half of the 5 mm slop is 2.5 mm, squared
  // 6.25e-6. A box 1 mm wide thus keeps two of its four corners and is refused below.
  const float weld = 0.25f * b2_linearSlop * b2_linearSlop;
  for (int i = 0; i < count; ++i) {
    if (!b2IsValid(points[i].x) || !b2IsValid(points[i].y)) return false;
    bool unique = true;
    // Compared with the kept corners only, so the first of a close group stays and stands for the
    // rest.
    for (int j = 0; j < n; ++j)
      if (b2DistanceSquared(points[i], kept[j]) < weld) unique = false;
    if (unique) kept[n++] = points[i];
  }
  if (n < 3) return false;
  float area2 = 0.f;
  // Shoelace sum, twice the signed area. Corners on one line give about 0 and fail. The sign
  // depends on the winding, which mirroring flips, so only the size is tested: a 1 × 1 box gives 2
  // or -2 and passes either way.
  for (int i = 0; i < n; ++i) area2 += b2Cross(kept[i], kept[(i + 1) % n]);
  return std::fabs(area2) > 2e-6f;
}

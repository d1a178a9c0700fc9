/*
 * Keeps a Box2D world and the scene's Transforms in agreement and reports contacts to components.
 * New colliders are only queued; Flush, run by the step and by queries, builds their fixtures.
 * FixedStep brings Transform changes into the bodies, adds buoyancy, steps Box2D, gives back
 * velocities borrowed for driven moves, writes poses to the Transforms and then delivers events.
 * Box2D's contact callbacks merely count touches in the pair table, so handlers run after the
 * step. Queries collect into member buffers that the next query overwrites.
 */
#include "engine/physics/PhysicsSystem.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
constexpr float kPi = 3.14159265358979f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Keeps row indexes and shifts within 32 bits: layers -1 and 40 both act as layer 0.
int SafeLayer(int layer) { return layer >= 0 && layer < PhysicsSystem::kLayerCount ? layer : 0; }

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

// Wraps an angle difference into (-pi, pi].
float WrapPi(float a) {
  // `remainder` gives the nearest equivalent in [-pi, pi]: a difference of 350 degrees becomes
  // -10. The next line folds the lower end up to +pi.
  a = std::remainder(a, 2.f * kPi);
  return a <= -kPi ? a + 2.f * kPi : a;
}

struct Pose {
  float x = 0.f, y = 0.f, angle = 0.f;  // radians
};

// The body frame of a Transform: its world origin and the rotation of its x axis.
Pose PoseOf(const Transform* t) {
  const Affine2& w = t->World();
  // Only the x axis gives the angle, so scale, shear and mirroring stay out of the pose;
  // BuildFixtures bakes them into the shapes through the collider's frame.
  Pose p{w.tx, w.ty, std::atan2(w.b, w.a)};
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.angle)) {
    Log::ErrorF("Physics: {} has a position or rotation that is not a number; its body stays at the origin",
                t->gameObject()->Describe());
    return {};
  }
  return p;
}

// World to body coordinates: the transposed rotation, then the origin turned and negated. For a
// pose at (2, 0) turned 90 degrees, r.tx = 0 and r.ty = 2, so world (2, 1) becomes (1, 0).
Affine2 InverseFrame(const Pose& p) {
  const float c = std::cos(p.angle), s = std::sin(p.angle);
  Affine2 r;
  r.a = c;
  r.b = -s;
  r.c = s;
  r.d = c;
  r.tx = -(c * p.x + s * p.y);
  r.ty = -(-s * p.x + c * p.y);
  return r;
}

// The tolerance grows with the values: 1e-5 near zero, about 0.002 around 100. Without it,
// rounding in the relative frame of a moving body would look like a change and rebuild its shapes.
bool Close(float x, float y) { return std::fabs(x - y) <= 1e-5f * (1.f + std::fabs(x) + std::fabs(y)); }
bool SameFrame(const Affine2& p, const Affine2& q) {
  return Close(p.a, q.a) && Close(p.b, q.b) && Close(p.c, q.c) && Close(p.d, q.d) && Close(p.tx, q.tx) &&
         Close(p.ty, q.ty);
}

int DepthOf(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
  return d;
}

// Submerged part of one shape below the world height `surface`.
struct Submerged {
  float area = 0.f;
  float total = 0.f;
  b2Vec2 centroid{0.f, 0.f};
};

// Adds to `out`, so the pieces of one collider can be summed. `centroid` collects area times
// position; the caller divides it by the summed area.
void SubmergedCircle(b2Vec2 c, float r, float surface, Submerged& out) {
  const float full = kPi * r * r;
  out.total += full;
  const float d = surface - c.y;  // height of the surface above the centre
  if (d <= -r) return;
  if (d >= r) {
    out.centroid += full * c;
    out.area += full;
    return;
  }
  // The cap above the surface, then what is left below it.
  const float h = std::sqrt(std::max(0.f, r * r - d * d));
  // Circular segment above the surface. With r = 1 and d = 0, h is 1 and the cap is pi/2, half the
  // circle; its centroid then lies 0.424 above the centre and that of the lower half 0.424 below.
  const float cap = r * r * std::acos(d / r) - d * h;
  const float below = full - cap;
  if (below <= 0.f) return;
  const float capY = cap > 1e-12f ? 2.f * h * h * h / (3.f * cap) : r;  // cap centroid above the centre
  // The two parts balance about the circle's centre, so the lower centroid follows from the upper
  // one.
  const float belowY = -cap * capY / below;
  out.centroid += below * b2Vec2(c.x, c.y + belowY);
  out.area += below;
}

void SubmergedPolygon(const b2PolygonShape& shape, const b2Transform& xf, float surface, Submerged& out) {
  b2Vec2 world[b2_maxPolygonVertices];
  const int n = shape.m_count;
  for (int i = 0; i < n; ++i) world[i] = b2Mul(xf, shape.m_vertices[i]);
  // Area of the whole piece, then of the piece clipped to y <= surface (one Sutherland–Hodgman pass).
  auto areaOf = [](const b2Vec2* v, int count, b2Vec2& centroid) {
    // Shoelace sum: a2 is twice the signed area. The sign cancels in the centroid, so either
    // winding works. A unit square at the origin gives a2 = 2 and c = (3, 3), hence area 1 and
    // centroid (0.5, 0.5).
    float a2 = 0.f;
    b2Vec2 c(0.f, 0.f);
    for (int i = 0; i < count; ++i) {
      const b2Vec2 p = v[i], q = v[i + 1 < count ? i + 1 : 0];
      const float cr = b2Cross(p, q);
      a2 += cr;
      c += cr * (p + q);
    }
    if (std::fabs(a2) > 1e-12f) centroid = (1.f / (3.f * a2)) * c;
    return std::fabs(a2) * 0.5f;
  };
  b2Vec2 unused;
  out.total += areaOf(world, n, unused);
  // Each edge emits at most two points, its start and a crossing, so twice the vertex limit is
  // enough.
  b2Vec2 clipped[b2_maxPolygonVertices * 2];
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const b2Vec2 p = world[i], q = world[i + 1 < n ? i + 1 : 0];
    const bool pIn = p.y <= surface, qIn = q.y <= surface;
    if (pIn) clipped[m++] = p;
    if (pIn != qIn) {
      // The ends lie on different sides of the surface, so their heights differ and the division
      // is defined. From y = -1 to y = 3 with the surface at 0, t is 0.25.
      const float t = (surface - p.y) / (q.y - p.y);
      clipped[m++] = p + t * (q - p);
    }
  }
  // Fewer than three points enclose no area. The piece still counts in `total`, which lowers the
  // submerged fraction of the whole collider.
  if (m < 3) return;
  b2Vec2 c(0.f, 0.f);
  const float a = areaOf(clipped, m, c);
  if (a <= 0.f) return;
  out.centroid += a * c;
  out.area += a;
}
}  // namespace

// ---- construction ---------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() {
  MakeWorld(b2Vec2(0.f, -9.81f));
  // All bits set: every layer meets every other until IgnoreLayerCollision clears a pair.
  for (uint32_t& row : layerMatrix) row = 0xFFFFFFFFu;
  queryHits.reserve(64);
  overlapBuffer.reserve(64);
}

PhysicsSystem::~PhysicsSystem() {
  // Objects normally go before the systems; anything still registered is cut loose so its
  // destructor does not come back here.
  for (Collider2D* c : colliders) {
    c->system = nullptr;
    c->body = c->ownBody = nullptr;
    c->attached = nullptr;
    c->fixtures.clear();
  }
  for (Rigidbody2D* rb : bodies) {
    rb->system = nullptr;
    rb->body = nullptr;
    rb->colliders.clear();
  }
  world->SetContactListener(nullptr);
  world.reset();
}

// A world that has had bodies and has none left is made anew before its next body: Box2D's
// broad phase keeps the shape of everything that was in it, and the order it finds contacts
// in (so the order the solver takes them) would depend on what came before. A level then
// plays the same whether another level's bodies came and went before it or not.
b2Body* PhysicsSystem::NewBody(const b2BodyDef& def) {
  // Only an empty world may be replaced, since colliders and rigidbodies hold raw b2Body pointers
  // into it. Gravity is carried over, and MakeWorld sets the listener and filter again.
  if (worldUsed && world->GetBodyCount() == 0) {
    world->SetContactListener(nullptr);
    MakeWorld(world->GetGravity());
  }
  worldUsed = true;
  return world->CreateBody(&def);
}

void PhysicsSystem::MakeWorld(b2Vec2 gravity) {
  world = std::make_unique<b2World>(gravity);
  world->SetContactListener(this);
  world->SetContactFilter(this);
  worldUsed = false;
}

Vector2 PhysicsSystem::gravity() const { return FromB2(world->GetGravity()); }

void PhysicsSystem::SetGravity(Vector2 g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
    Log::Error("Physics2D.SetGravity: gravity must be a finite vector; kept the old one");
    return;
  }
  world->SetGravity(ToB2(g));
  // Sleeping bodies are not integrated, so without this they would hang where they are under the
  // new gravity.
  for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// ---- layers -----------------------------------------------------------------------------

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Log::ErrorF("Physics2D.IgnoreLayerCollision: layers must be 0..31, got {} and {}", a, b);
    return;
  }
  // The matrix is kept symmetric: bit b of row a equals bit a of row b. That is why comparing row
  // a alone is enough to tell whether anything changed.
  const uint32_t before = layerMatrix[a];
  if (ignore) {
    layerMatrix[a] &= ~(1u << b);
    layerMatrix[b] &= ~(1u << a);
  } else {
    layerMatrix[a] |= 1u << b;
    layerMatrix[b] |= 1u << a;
  }
  if (before == layerMatrix[a]) return;
  for (Collider2D* c : colliders) {
    // Uses the layer last applied, because that is what ShouldCollide reads. A layer changed since
    // then is picked up by SyncColliders.
    const int l = SafeLayer(c->appliedLayer);
    if (l == a || l == b) Refilter(c);
  }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (layerMatrix[a] & (1u << b)) == 0;
}

uint32_t PhysicsSystem::GetLayerCollisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? layerMatrix[layer] : 0u;
}

void PhysicsSystem::Refilter(Collider2D* c) {
  // This only flags the contacts; Box2D asks ShouldCollide again when it next updates them.
  for (b2Fixture* f : c->fixtures) f->Refilter();
  // Box2D leaves contacts of sleeping bodies alone; wake them so the change shows.
  if (c->body) {
    c->body->SetAwake(true);
    WakeTouching(c->body);
  }
}

bool PhysicsSystem::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b) return true;
  // Takes the place of Box2D's category and group test, so the layer matrix alone decides. Sensors
  // pass through here too: an ignored layer pair gives no trigger events either.
  return (layerMatrix[SafeLayer(a->appliedLayer)] >> SafeLayer(b->appliedLayer) & 1u) != 0;
}

bool PhysicsSystem::MaskAccepts(const Collider2D* c, int layerMask) const {
  // Reads the object's current layer, not the applied one, so a layer change shows in queries
  // before the next step.
  return (static_cast<uint32_t>(layerMask) >> SafeLayer(c->gameObject()->layer) & 1u) != 0;
}

bool PhysicsSystem::QueryAccepts(const Collider2D* c, int layerMask) const {
  // `queryHitsTriggers` is set by the cast in progress and put back to true afterwards. The
  // overlap queries call MaskAccepts directly and therefore see triggers regardless.
  return MaskAccepts(c, layerMask) && (queryHitsTriggers || !c->isTrigger());
}

// ---- bodies -----------------------------------------------------------------------------

void PhysicsSystem::AddBody(Rigidbody2D* rb) {
  if (rb->system) return;
  // SyncBodies caches a sorted list of raw Rigidbody2D pointers, so a change to the set of bodies
  // has to mark it stale.
  writeOrderStale = true;
  rb->system = this;
  rb->registryIndex = bodies.size();
  bodies.push_back(rb);
  CreateBody(rb);
  // Colliders of this object and of children without a body of their own now belong here.
  MarkSubtreePending(rb->transform(), rb);
}

void PhysicsSystem::CreateBody(Rigidbody2D* rb) {
  writeOrderStale = true;
  Transform* t = rb->transform();
  const Pose p = PoseOf(t);
  b2BodyDef def;
  def.type = ToB2(rb->type);
  def.position.Set(p.x, p.y);
  def.angle = p.angle;
  // The saved velocities let a body that was removed and added again carry on as before. The
  // component holds its spin in degrees, Box2D in radians.
  def.linearVelocity = ToB2(rb->savedVelocity);
  def.angularVelocity = rb->savedAngularVelocity * Mathf::Deg2Rad;
  def.linearDamping = rb->linearDrag;
  def.angularDamping = rb->angularDamping;
  def.gravityScale = rb->gravity;
  def.fixedRotation = rb->fixedRotation;
  def.allowSleep = rb->canSleep;
  def.enabled = rb->isSimulated;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  if (!b2IsValid(def.linearVelocity.x) || !b2IsValid(def.linearVelocity.y) || !b2IsValid(def.angularVelocity))
    def.linearVelocity.SetZero(), def.angularVelocity = 0.f;
  rb->body = NewBody(def);
  // Records the state on which body and Transform agree. SyncBodies looks for a newer Transform
  // version, WriteBack for a body pose that differs from these values; leaving them unset would
  // make one side overwrite the other.
  rb->syncedVersion = t->Version();
  rb->syncedX = p.x;
  rb->syncedY = p.y;
  rb->syncedAngle = p.angle;
  rb->writtenLocalPosition = t->localPosition();
  rb->writtenLocalEuler = t->localEulerAngles();
  rb->stepMove = Rigidbody2D::StepMove::None;
  ApplyMass(rb);
  // Forces asked for while there was no body act now, and are cleared below so that they act once.
  if (rb->pendingForce != Vector2{}) rb->body->ApplyForceToCenter(ToB2(rb->pendingForce), true);
  if (rb->pendingTorque != 0.f) rb->body->ApplyTorque(rb->pendingTorque, true);
  rb->pendingForce = {};
  rb->pendingTorque = 0.f;
}

void PhysicsSystem::ApplyMass(Rigidbody2D* rb) {
  b2Body* b = rb->body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Takes mass, centre and inertia from the fixtures' densities. With automatic mass that is the
  // final answer, so this has to run again after fixtures come or go.
  b->ResetMassData();
  if (rb->autoMass) return;
  // Keep the colliders' spread of mass (centre, inertia shape) but scale it to the set mass.
  b2MassData md;
  b->GetMassData(&md);
  const float target = std::max(rb->massSetting, 1e-4f);
  const float cc = b2Dot(md.center, md.center);
  // Box2D gives inertia about the body's origin; the parallel-axis term is taken off, the rest
  // scaled, and the term added back. Mass 2, centre 1 m away and I = 3 leave 1 about the centre; a
  // set mass of 4 makes that 2, and md.I becomes 2 + 4 = 6.
  float centreInertia = md.I - md.mass * cc;
  if (md.mass > 0.f) centreInertia *= target / md.mass;
  md.mass = target;
  // Box2D asserts on a non-positive inertia about the centre: leave shapes without area unturnable.
  md.I = centreInertia > 1e-5f * target * (1.f + cc) ? centreInertia + target * cc : 0.f;
  b->SetMassData(&md);
}

void PhysicsSystem::RemoveBody(Rigidbody2D* rb) {
  if (rb->system != this) return;
  writeOrderStale = true;
  if (b2Body* b = rb->body) {
    // Kept for CreateBody, should the body be added again.
    rb->savedVelocity = FromB2(b->GetLinearVelocity());
    rb->savedAngularVelocity = b->GetAngularVelocity() * Mathf::Rad2Deg;
    // Its colliders look for another body (a parent's, or a static one of their own).
    while (!rb->colliders.empty()) {
      // DetachFixtures takes the collider out of this very list, which is what ends the loop.
      Collider2D* c = rb->colliders.back();
      DetachFixtures(c);
      if (!c->pending) {
        c->pending = true;
        pendingColliders.push_back(c);
      }
    }
    // Destroyed only once the colliders have let go: Box2D frees a body's fixtures with it, and
    // their `fixtures` lists would be left dangling.
    world->DestroyBody(b);
    rb->body = nullptr;
  }
  const size_t i = rb->registryIndex;
  if (i < bodies.size() && bodies[i] == rb) {
    // The last body fills the gap and its stored index is corrected, so removal takes constant
    // time but does not keep the order.
    bodies[i] = bodies.back();
    bodies[i]->registryIndex = i;
    bodies.pop_back();
  }
  rb->system = nullptr;
}

// Starts at the collider's own object and climbs. Bodies without a live b2Body are passed over, so
// a collider under a removed body falls to the next one up, or to none.
Rigidbody2D* PhysicsSystem::NearestLiveBody(const Collider2D* c) const {
  for (const Transform* t = c->transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject()->Components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()))
        if (rb->system == this && rb->body) return rb;
  return nullptr;
}

void PhysicsSystem::MarkSubtreePending(Transform* t, const Rigidbody2D* owner) {
  for (const auto& comp : t->gameObject()->Components()) {
    // Another live body owns everything from here down, so neither this object nor its children
    // change hands. The owner itself is excepted, as AddBody registers it before this call.
    if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb != owner && rb->system == this) return;
  }
  for (const auto& comp : t->gameObject()->Components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->system == this && !c->pending) {
      Rigidbody2D* old = c->attached;
      DetachFixtures(c);
      // The former body has lost a fixture, so its mass must be worked out anew.
      if (old) ApplyMass(old);
      c->pending = true;
      pendingColliders.push_back(c);
    }
  for (Transform* child : t->Children()) MarkSubtreePending(child, owner);
}

void PhysicsSystem::FindNewContacts() {
  // Box2D only looks for the new contacts of a re-typed body at the end of the next step;
  // a pair that still touches would read as ended for that one step. Look now.
  const_cast<b2ContactManager&>(world->GetContactManager()).FindNewContacts();
}

void PhysicsSystem::WakeTouching(b2Body* body) {
  for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

// ---- colliders --------------------------------------------------------------------------

void PhysicsSystem::AddCollider(Collider2D* c) {
  // Only registers and queues. The fixtures wait for Flush, so a body added before then is found
  // by NearestLiveBody, and no static body has to be made and thrown away.
  if (c->system) return;
  c->system = this;
  c->registryIndex = colliders.size();
  colliders.push_back(c);
  c->appliedLayer = c->gameObject()->layer;
  if (c->appliedLayer != SafeLayer(c->appliedLayer))
    Log::ErrorF("Physics: {} is on layer {}, outside 0..31; it collides as layer 0", c->gameObject()->Describe(),
                c->appliedLayer);
  c->pending = true;
  pendingColliders.push_back(c);
}

void PhysicsSystem::RemoveCollider(Collider2D* c) {
  if (c->system != this) return;
  // A queued pointer must not outlive the collider's registration, since Flush would read it.
  if (c->pending) {
    auto it = std::find(pendingColliders.begin(), pendingColliders.end(), c);
    if (it != pendingColliders.end()) pendingColliders.erase(it);
    c->pending = false;
  }
  // Read first, because DetachFixtures clears `attached` and the body's mass still has to be
  // updated.
  Rigidbody2D* rb = c->attached;
  DetachFixtures(c);
  if (rb) ApplyMass(rb);
  // The pairs are marked, not dropped: their exit events go out at the next delivery.
  ColliderLeaves(c);
  const size_t i = c->registryIndex;
  if (i < colliders.size() && colliders[i] == c) {
    colliders[i] = colliders.back();
    colliders[i]->registryIndex = i;
    colliders.pop_back();
  }
  c->system = nullptr;
}

void PhysicsSystem::ColliderLeaves(Collider2D* c) {
  const uint64_t id = c->GetInstanceID();
  // Unlink changes the hash index alone, so the order can be walked while pairs are unlinked.
  for (int32_t slot : pairs.Order()) {
    ContactPair& p = pairs[slot];
    if ((p.idA != id && p.idB != id) || (p.state != ContactPair::State::New && p.state != ContactPair::State::Touching))
      continue;
    p.state = ContactPair::State::Exiting;
    p.touching = 0;
    // If the collider comes back before the delivery, BeginContact no longer finds this record and
    // makes a second one. With equal ids the lower serial sorts first, so the old exit precedes
    // the new enter.
    pairs.Unlink(slot);
  }
}

void PhysicsSystem::Flush() {
  if (pendingColliders.empty()) return;
  // Attach never adds to the list, but index access keeps this safe if that ever changes.
  for (size_t i = 0; i < pendingColliders.size(); ++i) {
    Collider2D* c = pendingColliders[i];
    // Skips an entry that has been handled or has left the system since it was queued.
    if (!c->pending || c->system != this) continue;
    c->pending = false;
    Attach(c);
  }
  pendingColliders.clear();
}

void PhysicsSystem::Attach(Collider2D* c) {
  Rigidbody2D* rb = NearestLiveBody(c);
  // From here on, `attached` tells whether the collider rides on a Rigidbody2D; `ownBody` is set
  // only in the other case, and DetachFixtures destroys that one alone.
  c->attached = rb;
  if (rb) {
    c->body = rb->body;
    rb->colliders.push_back(c);
  } else {
    const Pose p = PoseOf(c->transform());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = p.angle;
    c->ownBody = c->body = NewBody(def);
  }
  BuildFixtures(c);
  if (rb) ApplyMass(rb);
  // Shapes now match this version of the Transform, so SyncColliders passes over the collider
  // until it changes again.
  c->syncedVersion = c->transform()->Version();
  c->appliedLayer = c->gameObject()->layer;
}

Affine2 PhysicsSystem::FrameOnBody(const Collider2D* c) const {
  const Transform* owner = c->attached ? c->attached->transform() : c->transform();
  // What is left of the collider's world matrix once the body's position and rotation are taken
  // out. A body at (3, 0) and a collider at (4, 0) scaled by 2 give an offset of (1, 0) and scale
  // 2.
  return InverseFrame(PoseOf(owner)) * c->transform()->World();
}

void PhysicsSystem::BuildFixtures(Collider2D* c) {
  b2FixtureDef def;
  // With 0 as the first argument, std::max turns a negative value into 0 and a NaN as well,
  // because comparisons with NaN are false.
  def.friction = std::max(0.f, c->material.friction);
  def.restitution = std::max(0.f, c->material.bounciness);
  def.density = std::max(0.f, c->densityValue);
  def.isSensor = c->trigger;
  // The way back from a fixture to its collider; ColliderOf reads it in callbacks and queries.
  def.userData.pointer = reinterpret_cast<uintptr_t>(c);
  Collider2D::ShapeBuilder sb;
  sb.collider = c;
  sb.body = c->body;
  sb.def = &def;
  sb.frame = FrameOnBody(c);
  // Lengths of the transformed x and y axes, the larger of which is the single scale offered to
  // shapes: a 2 by 3 stretch gives 3. Rotation and mirroring do not change them.
  const float sx = std::sqrt(sb.frame.a * sb.frame.a + sb.frame.b * sb.frame.b);
  const float sy = std::sqrt(sb.frame.c * sb.frame.c + sb.frame.d * sb.frame.d);
  sb.scale = std::max(sx, sy);
  c->BuildShapes(sb);
  // Kept so that SyncColliders can tell a move along with the body, where this frame stays the
  // same, from a real change of shape or offset.
  c->builtFrame = sb.frame;
  WakeOverlapping(c);
}

void PhysicsSystem::WakeOverlapping(Collider2D* c) {
  // Box2D only updates contacts of awake bodies: a shape that appears under a sleeping body
  // would go unnoticed until something else woke it.
  if (c->fixtures.empty()) return;
  c->body->SetAwake(true);
  const b2Transform& xf = c->body->GetTransform();
  for (b2Fixture* f : c->fixtures)
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      // A chain has one child per segment, so each segment is looked up with its own box instead
      // of one box around the whole line. Bodies whose boxes merely come near are woken too.
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, xf, i);
      GatherProxies(box);
      for (const b2FixtureProxy* proxy : proxyBuffer) proxy->fixture->GetBody()->SetAwake(true);
    }
}

void PhysicsSystem::DetachFixtures(Collider2D* c) {
  if (c->body) {
    // Box2D wakes the bodies of solid contacts that go away, but not those in a trigger.
    if (!c->fixtures.empty()) WakeTouching(c->body);
    for (b2Fixture* f : c->fixtures) c->body->DestroyFixture(f);
  }
  // These pointers are dead now and must be dropped before anyone walks the list.
  c->fixtures.clear();
  if (c->ownBody) world->DestroyBody(c->ownBody);
  c->ownBody = nullptr;
  c->body = nullptr;
  if (Rigidbody2D* rb = c->attached) {
    // Leaves the body's list as well; RemoveBody relies on this to finish its loop.
    auto it = std::find(rb->colliders.begin(), rb->colliders.end(), c);
    if (it != rb->colliders.end()) rb->colliders.erase(it);
  }
  c->attached = nullptr;
}

void PhysicsSystem::RebuildCollider(Collider2D* c, bool leave) {
  // A pending collider has no shapes yet and will be built from its current settings by Flush, so
  // there is nothing to redo.
  if (c->system != this || c->pending || !c->body) return;
  if (!c->fixtures.empty()) WakeTouching(c->body);
  for (b2Fixture* f : c->fixtures) c->body->DestroyFixture(f);
  c->fixtures.clear();
  // With `leave`, the old pairs exit and the new shapes enter afresh. Without it, destroying the
  // fixtures lowers the touch counts, and the next step raises them again on the same records
  // before the delivery, so handlers of a lasting contact see it go on.
  if (leave) ColliderLeaves(c);
  BuildFixtures(c);
  if (c->attached) ApplyMass(c->attached);
}

// ---- the step ---------------------------------------------------------------------------

void PhysicsSystem::FixedStep(float dt) {
  // Written this way round to reject NaN as well; SyncBodies divides by dt.
  if (!(dt > 0.f)) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = measureSteps ? Clock::now() : Clock::time_point{};
  Flush();
  SyncColliders();
  SyncBodies(dt);
  ApplyBuoyancy(dt);
  const Clock::time_point box2dStart = measureSteps ? Clock::now() : Clock::time_point{};
  world->Step(dt, velocityIterations, positionIterations);
  if (measureSteps) timing.box2dSeconds += std::chrono::duration<double>(Clock::now() - box2dStart).count();
  // Counted before SnapshotContacts, which stamps pairs with this number to tell this step's
  // points from older ones.
  ++steps;
  // Must come before WriteBack, since it puts kinematic bodies exactly on their targets and that
  // is the pose the Transforms should get.
  SettleBodies(dt);
  WriteBack();
  SnapshotContacts();
  // Last, so that handlers see final poses and velocities, and may destroy bodies or colliders
  // while Box2D is no longer stepping.
  Deliver();
  if (measureSteps) {
    timing.totalSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++timing.steps;
  }
}

void PhysicsSystem::SyncColliders() {
  for (size_t i = 0; i < colliders.size(); ++i) {
    Collider2D* c = colliders[i];
    if (c->pending || !c->body) continue;
    const int layer = c->gameObject()->layer;
    // Compared on each step, apart from the Transform version below, and applied before the next
    // contacts are made.
    if (layer != c->appliedLayer) {
      if (layer != SafeLayer(layer))
        Log::ErrorF("Physics: {} moved to layer {}, outside 0..31; it collides as layer 0", c->gameObject()->Describe(),
                    layer);
      c->appliedLayer = layer;
      Refilter(c);
    }
    const uint64_t v = c->transform()->Version();
    if (v == c->syncedVersion) continue;
    c->syncedVersion = v;
    // Re-parenting may have put it under another body (or under none).
    Rigidbody2D* rb = c->attached && c->attached->gameObject() == c->gameObject() ? c->attached : NearestLiveBody(c);
    // The detached collider takes its mass away from the old body; Attach adds it to the new one,
    // builds the shapes and records the version, so the rest of the loop has nothing left to do.
    if (rb != c->attached) {
      Rigidbody2D* old = c->attached;
      DetachFixtures(c);
      if (old) ApplyMass(old);
      Attach(c);
      continue;
    }
    // A collider that only moved together with its body has a new version but the same relative
    // frame, and keeps its fixtures.
    if (!SameFrame(FrameOnBody(c), c->builtFrame)) {
      // Scaled, mirrored, or moved relative to its body: new shapes, same contacts.
      if (!c->fixtures.empty()) WakeTouching(c->body);
      for (b2Fixture* f : c->fixtures) c->body->DestroyFixture(f);
      c->fixtures.clear();
      BuildFixtures(c);
      if (rb) ApplyMass(rb);
    }
    if (!rb && c->ownBody) {
      const Pose p = PoseOf(c->transform());
      const b2Vec2 at = c->ownBody->GetPosition();
      // A static body does not move by itself, so it is placed directly. Bodies sleeping on it
      // have to be woken, or they would stay in the air where it used to be.
      if (at.x != p.x || at.y != p.y || c->ownBody->GetAngle() != p.angle) {
        c->ownBody->SetTransform({p.x, p.y}, p.angle);
        WakeTouching(c->ownBody);
      }
    }
  }
}

Rigidbody2D* PhysicsSystem::NearestBodyAbove(const Rigidbody2D* rb) const {
  // Begins at the parent, unlike NearestLiveBody, so a body is not found as its own carrier.
  for (const Transform* t = rb->transform()->parent(); t; t = t->parent())
    for (const auto& comp : t->gameObject()->Components())
      if (auto* up = dynamic_cast<Rigidbody2D*>(comp.get()))
        if (up->system == this && up->body) return up;
  return nullptr;
}

void PhysicsSystem::SyncBodies(float dt) {
  // Parents first: a child rides on what its parent body does in this step.
  if (writeOrderStale || writeOrderHierarchy != Transform::HierarchySerial()) {
    writeOrder.clear();
    for (Rigidbody2D* rb : bodies) {
      if (!rb->body) continue;
      // A root has depth 0 and its child 1. An ancestor therefore sorts before its descendants, so
      // the motion fields a child reads below have been filled in this step. Equal depths fall
      // back on the registry index for a repeatable order.
      rb->depth = DepthOf(rb->transform());
      writeOrder.push_back(rb);
    }
    std::sort(writeOrder.begin(), writeOrder.end(), [](const Rigidbody2D* x, const Rigidbody2D* y) {
      return x->depth != y->depth ? x->depth < y->depth : x->registryIndex < y->registryIndex;
    });
    for (Rigidbody2D* rb : writeOrder) rb->bodyAbove = NearestBodyAbove(rb);
    writeOrderStale = false;
    writeOrderHierarchy = Transform::HierarchySerial();
  }
  const float carry2 = kMaxCarryDistance * kMaxCarryDistance;
  for (Rigidbody2D* rb : writeOrder) {
    b2Body* b = rb->body;
    rb->stepMove = Rigidbody2D::StepMove::None;
    rb->targetFromTransform = false;
    rb->offsetVx = rb->offsetVy = rb->offsetW = 0.f;
    Transform* t = rb->transform();
    const uint64_t v = t->Version();
    const b2Vec2 at = b->GetPosition();
    const float angle = b->GetAngle();
    if (v != rb->syncedVersion) {
      const Pose p = PoseOf(t);
      // Box2D angles run on past a full turn while the Transform's angle is wrapped. A body at 370
      // degrees with a Transform at 10 gets the target 370 and does not spin back.
      const float targetAngle = angle + WrapPi(p.angle - angle);
      const Vector3 lp = t->localPosition();
      const Vector3 le = t->localEulerAngles();
      // Local values that differ from what WriteBack stored mean the object itself was moved. If
      // only the version is new, the change came from further up the hierarchy.
      const bool ownMove = lp != rb->writtenLocalPosition || le != rb->writtenLocalEuler;
      const float dx = p.x - at.x, dy = p.y - at.y, da = targetAngle - angle;
      // Beyond the carry distance or a quarter turn, the move is a jump: as a velocity it would
      // sweep the body through whatever lies between.
      const bool far = dx * dx + dy * dy > carry2 || std::fabs(da) > kPi * 0.5f;
      // Noted as agreed whichever way the move is carried out; otherwise the same change would be
      // taken up again in the next step.
      rb->syncedVersion = v;
      rb->syncedX = p.x;
      rb->syncedY = p.y;
      rb->syncedAngle = targetAngle;
      rb->writtenLocalPosition = lp;
      rb->writtenLocalEuler = le;
      const bool teleport = !b->IsEnabled() || far || rb->type == RigidbodyType2D::Static ||
                            (rb->type == RigidbodyType2D::Dynamic && ownMove);
      if (teleport) {
        // The version may have changed without the pose, for instance through scale; then the body
        // is not disturbed.
        if (dx != 0.f || dy != 0.f || da != 0.f) {
          b->SetTransform({p.x, p.y}, targetAngle);
          b->SetAwake(true);
          WakeTouching(b);
        }
      } else if (rb->type == RigidbodyType2D::Kinematic) {
        // Reaches the target by velocity rather than by being placed there, so that Box2D lets it
        // push the bodies in its way.
        rb->stepMove = Rigidbody2D::StepMove::ToTarget;
        rb->targetFromTransform = true;
        rb->targetX = p.x;
        rb->targetY = p.y;
        rb->targetAngle = targetAngle;
      } else {
        // Dynamic, carried by a parent that moved: travel with it for this step.
        rb->stepMove = Rigidbody2D::StepMove::Ride;
        // The displacement as a velocity: 0.1 m in a step of 0.02 s is 5 m/s on top of the body's
        // own.
        rb->offsetVx = dx / dt;
        rb->offsetVy = dy / dt;
        rb->offsetW = da / dt;
      }
    }
    if (rb->hasMovePosition || rb->hasMoveRotation) {
      const bool fromTransform = rb->stepMove == Rigidbody2D::StepMove::ToTarget;
      const b2Vec2 cur = b->GetPosition();
      const float curAngle = b->GetAngle();
      // Whichever of position and rotation was not asked for comes from the Transform's target if
      // there is one, else from the current pose. MovePosition alone thus keeps a rotation set on
      // a kinematic body's Transform.
      const float tx = rb->hasMovePosition ? rb->moveX : (fromTransform ? rb->targetX : cur.x);
      const float ty = rb->hasMovePosition ? rb->moveY : (fromTransform ? rb->targetY : cur.y);
      const float ta =
          rb->hasMoveRotation ? curAngle + WrapPi(rb->moveAngle - curAngle) : (fromTransform ? rb->targetAngle : curAngle);
      // A request holds for one step.
      rb->hasMovePosition = rb->hasMoveRotation = false;
      if (rb->type == RigidbodyType2D::Static || !b->IsEnabled()) {
        // The solver does not move a static or disabled body, so a velocity would have no effect.
        b->SetTransform({tx, ty}, ta);
        WakeTouching(b);
        rb->stepMove = Rigidbody2D::StepMove::None;
      } else {
        rb->stepMove = Rigidbody2D::StepMove::ToTarget;
        // Children cannot see this move in their own Transforms yet, so it has to reach them
        // through the motion fields below.
        rb->targetFromTransform = false;
        rb->targetX = tx;
        rb->targetY = ty;
        rb->targetAngle = ta;
      }
    }
    // A parent body moving in the simulation carries its children along (the Transform
    // parenting promises that); what the children do on their own comes on top.
    float rideVx = 0.f, rideVy = 0.f, rideW = 0.f;
    if (rb->type != RigidbodyType2D::Static && b->IsEnabled())
      if (const Rigidbody2D* up = rb->bodyAbove; up && up->hasMotion) {
        // Velocity of a point on a turning body: its linear velocity plus spin times the lever
        // arm, turned by 90 degrees. At 2 rad/s, a child 3 m to the right gains (0, 6) m/s.
        const b2Vec2 r = at - b2Vec2(up->motionCx, up->motionCy);
        rideVx = up->motionVx - up->motionW * r.y;
        rideVy = up->motionVy + up->motionW * r.x;
        rideW = up->motionW;
      }
    if (rideVx != 0.f || rideVy != 0.f || rideW != 0.f) {
      if (rb->stepMove == Rigidbody2D::StepMove::ToTarget) {
        // A body sent to a target arrives there plus the distance its parent travels in the same
        // step.
        rb->targetX += rideVx * dt;
        rb->targetY += rideVy * dt;
        rb->targetAngle += rideW * dt;
        rb->targetFromTransform = false;
      } else {
        rb->stepMove = Rigidbody2D::StepMove::Ride;
        rb->offsetVx += rideVx;
        rb->offsetVy += rideVy;
        rb->offsetW += rideW;
      }
    }
    // Box2D damps a dynamic body's whole velocity; the part added here must come through
    // undamped, or a body with drag would fall behind what carries it.
    const bool damped = b->GetType() == b2_dynamicBody;
    // Box2D divides velocity by 1 + dt * damping, so multiplying by the same factor cancels it:
    // with dt = 0.02 and damping 5 the added part goes in 1.1 times as large and comes out whole.
    const float linearBoost = damped ? 1.f + dt * b->GetLinearDamping() : 1.f;
    const float angularBoost = damped ? 1.f + dt * b->GetAngularDamping() : 1.f;
    switch (rb->stepMove) {
      case Rigidbody2D::StepMove::None: break;
      case Rigidbody2D::StepMove::ToTarget: {
        // The body's own velocity is set aside for the step; SettleBodies restores it, or the body
        // would fly on at the speed of the move.
        const b2Vec2 kept = b->GetLinearVelocity();
        rb->keptVx = kept.x;
        rb->keptVy = kept.y;
        rb->keptW = b->GetAngularVelocity();
        const b2Vec2 cur = b->GetPosition();
        // The speed that covers the remaining way in exactly one step.
        b->SetLinearVelocity(
            {linearBoost * (rb->targetX - cur.x) / dt, linearBoost * (rb->targetY - cur.y) / dt});
        b->SetAngularVelocity(angularBoost * (rb->targetAngle - b->GetAngle()) / dt);
        b->SetAwake(true);
        break;
      }
      case Rigidbody2D::StepMove::Ride: {
        const b2Vec2 vel = b->GetLinearVelocity();
        // SettleBodies needs the speed from before the ride to tell a blocked ride from motion of
        // the body's own.
        rb->keptVx = vel.x;
        rb->keptVy = vel.y;
        b->SetLinearVelocity({vel.x + linearBoost * rb->offsetVx, vel.y + linearBoost * rb->offsetVy});
        b->SetAngularVelocity(b->GetAngularVelocity() + angularBoost * rb->offsetW);
        b->SetAwake(true);
        break;
      }
    }
    // What this body does in the step that its children's Transforms will not show them:
    // its velocity and the ride it gets from its own parent body, not a Transform move
    // (children see that one in their own Transforms).
    const b2Vec2 centre = b->GetWorldCenter();
    rb->motionCx = centre.x;
    rb->motionCy = centre.y;
    switch (rb->stepMove) {
      case Rigidbody2D::StepMove::ToTarget:
        if (rb->targetFromTransform) {
          // The children's Transforms have moved along with this one already; passing the velocity
          // on would carry them twice.
          rb->motionVx = rb->motionVy = rb->motionW = 0.f;
        } else {
          rb->motionVx = b->GetLinearVelocity().x;
          rb->motionVy = b->GetLinearVelocity().y;
          rb->motionW = b->GetAngularVelocity();
        }
        break;
      case Rigidbody2D::StepMove::Ride:
        rb->motionVx = rb->keptVx + rideVx;
        rb->motionVy = rb->keptVy + rideVy;
        // Takes the boosted offset off again to recover the body's own spin, then adds only the
        // share that came from the parent body.
        rb->motionW = b->GetAngularVelocity() - angularBoost * rb->offsetW + rideW;
        break;
      case Rigidbody2D::StepMove::None:
        rb->motionVx = b->GetLinearVelocity().x;
        rb->motionVy = b->GetLinearVelocity().y;
        rb->motionW = b->GetAngularVelocity();
        break;
    }
    // Lets children skip the ride when the body above is at rest, so they are not kept awake by
    // it.
    rb->hasMotion = b->IsEnabled() && b->GetType() != b2_staticBody &&
                    (rb->motionVx != 0.f || rb->motionVy != 0.f || rb->motionW != 0.f);
  }
}

void PhysicsSystem::ApplyBuoyancy(float dt) {
  if (effectorCount == 0) return;
  const b2Vec2 g = world->GetGravity();
  for (int32_t slot : pairs.Order()) {
    ContactPair& p = pairs[slot];
    // Runs before Box2D's step, so the touch counts are those the previous step left.
    if (!p.trigger || p.touching <= 0 ||
        (p.state != ContactPair::State::New && p.state != ContactPair::State::Touching))
      continue;
    // The component search runs once per pair and is repeated only after the epoch moves on. Side
    // a is tried first, and the first active effector found on a trigger side is kept.
    if (p.effectorEpoch != effectorEpoch) {
      p.effectorEpoch = effectorEpoch;
      p.effector = nullptr;
      p.effectorSide = -1;
      for (int side = 0; side < 2 && p.effectorSide < 0; ++side) {
        Collider2D* c = (side == 0 ? p.a : p.b).Get();
        if (!c || !c->isTrigger()) continue;
        for (const auto& comp : c->gameObject()->Components())
          if (auto* e = dynamic_cast<BuoyancyEffector2D*>(comp.get()); e && e->isActiveAndEnabled()) {
            p.effector = e;
            p.effectorSide = static_cast<int8_t>(side);
            break;
          }
      }
    }
    BuoyancyEffector2D* e = p.effector.Get();
    if (!e || !e->isActiveAndEnabled()) continue;
    Collider2D* floating = (p.effectorSide == 0 ? p.b : p.a).Get();
    // Triggers displace no water, and a collider without a Rigidbody2D has nothing to lift.
    if (!floating || floating->isTrigger() || !floating->attached) continue;
    Rigidbody2D* rb = floating->attached;
    b2Body* b = rb->body;
    if (!b || b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
    Submerged sub;
    const b2Transform& xf = b->GetTransform();
    for (b2Fixture* f : floating->fixtures) {
      const b2Shape* s = f->GetShape();
      // Circles and polygons have an area; other shape types add neither to the submerged part nor
      // to the total.
      if (s->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(s);
        SubmergedCircle(b2Mul(xf, circle->m_p), circle->m_radius, e->surfaceLevel, sub);
      } else if (s->GetType() == b2Shape::e_polygon) {
        SubmergedPolygon(*static_cast<const b2PolygonShape*>(s), xf, e->surfaceLevel, sub);
      }
    }
    if (sub.area <= 0.f || sub.total <= 0.f) continue;
    const b2Vec2 centroid = (1.f / sub.area) * sub.centroid;
    // Weight of the displaced water, scaled by the body's own gravity factor so that both weaken
    // together. Density 1 with 0.5 square metres under water and gravity -9.81 pushes up with
    // about 4.9 N.
    const float lift = e->density * sub.area * rb->gravity;
    // Applied at the centre of the submerged part, not of the body, which is what turns a tilted
    // body as it floats.
    b->ApplyForce(-lift * g, centroid, true);
    const float fraction = std::min(1.f, sub.area / sub.total);
    // Stays between 0 and 1 however large the drag, so it slows the body but cannot reverse it.
    // Drag 5, half submerged, dt = 0.02: 1 / 1.05, or about 0.95.
    const float linear = 1.f / (1.f + dt * std::max(0.f, e->linearDrag) * fraction);
    const float angular = 1.f / (1.f + dt * std::max(0.f, e->angularDrag) * fraction);
    b->SetLinearVelocity(linear * b->GetLinearVelocity());
    b->SetAngularVelocity(angular * b->GetAngularVelocity());
  }
}

void PhysicsSystem::SettleBodies(float dt) {
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->body;
    if (!b) continue;
    switch (rb->stepMove) {
      case Rigidbody2D::StepMove::None: break;
      case Rigidbody2D::StepMove::ToTarget:
        // A kinematic body ends exactly where it was sent; a dynamic one where it got to.
        if (rb->type == RigidbodyType2D::Kinematic) b->SetTransform({rb->targetX, rb->targetY}, rb->targetAngle);
        // Gives back the velocity from before the move. What the solver did to it during the step
        // is discarded along with the driving speed.
        b->SetLinearVelocity({rb->keptVx, rb->keptVy});
        b->SetAngularVelocity(rb->keptW);
        break;
      case Rigidbody2D::StepMove::Ride: {
        // Takes off the plain offset, not the boosted one: Box2D's damping has already removed the
        // boost.
        b2Vec2 own = b->GetLinearVelocity() - b2Vec2(rb->offsetVx, rb->offsetVy);
        // Something in the way stopped the ride: that stops the carrying, it does not throw
        // the body backwards (which it would be, seen from the moving parent).
        const b2Vec2 offset(rb->offsetVx, rb->offsetVy);
        const float len = offset.Length();
        if (len > 0.f) {
          const b2Vec2 u = (1.f / len) * offset;
          // The speed along the ride the body would have had by itself, gravity included. Carried
          // at 5 m/s with no speed of its own and stopped by a wall, it reads -5 after the
          // subtraction; the floor is 0, so it ends at rest. One that was already moving at -1 is
          // raised only to -1.
          const float before = b2Dot(b2Vec2(rb->keptVx, rb->keptVy) + dt * b->GetGravityScale() * world->GetGravity(), u);
          const float after = b2Dot(own, u);
          const float floor = std::min(before, 0.f);
          if (after < floor) own += (floor - after) * u;
        }
        b->SetLinearVelocity(own);
        b->SetAngularVelocity(b->GetAngularVelocity() - rb->offsetW);
        break;
      }
    }
    rb->stepMove = Rigidbody2D::StepMove::None;
  }
}

void PhysicsSystem::WriteBack() {
  // writeOrder (parents first) was made before the step; no body came or went since.
  for (Rigidbody2D* rb : writeOrder) {
    b2Body* b = rb->body;
    Transform* t = rb->transform();
    const b2Vec2 p = b->GetPosition();
    const float angle = b->GetAngle();
    // Exact comparison is intended: a body that did not move leaves its Transform, and the version
    // counters, untouched.
    const bool poseSame = p.x == rb->syncedX && p.y == rb->syncedY && angle == rb->syncedAngle;
    // A parent written earlier in this loop has changed this Transform too. Then the body's pose
    // is written again even though the body stood still, or the child would be dragged along.
    const bool versionSame = t->Version() == rb->syncedVersion;
    // Static bodies follow their Transform; they are written only when MovePosition moved them.
    if (poseSame && (versionSame || rb->type == RigidbodyType2D::Static)) continue;
    float turn;  // radians to add to the Transform's rotation
    if (versionSame) {
      // Adding the bare difference keeps full turns: a local angle of 350 degrees turned by 20
      // becomes 370, not 10.
      turn = angle - rb->syncedAngle;
    } else {
      const Affine2& w = t->World();
      // The parent's write has turned this Transform, so the correction is measured from where it
      // points now.
      turn = WrapPi(angle - std::atan2(w.b, w.a));
    }
    // The height is kept as the Transform would work it out, without making its own world
    // matrix (stale after the last write, and made again by whoever reads it next).
    const Transform* parent = t->parent();
    if (parent) {
      t->SetPosition({p.x, p.y, parent->position().z + t->localPosition().z});
    } else {
      t->SetLocalPosition({p.x, p.y, t->localPosition().z});
    }
    if (turn != 0.f) {
      float sign = 1.f;
      if (parent) {
        const Affine2& pw = parent->World();
        // A negative determinant means the parent is mirrored, where a positive local angle turns
        // the other way in the world: +30 degrees of turn is written as -30.
        if (pw.a * pw.d - pw.b * pw.c < 0.f) sign = -1.f;
      }
      Vector3 e = t->localEulerAngles();
      e.z += sign * turn * Mathf::Rad2Deg;
      t->SetLocalEulerAngles(e);
    }
    rb->syncedVersion = t->Version();
    rb->syncedX = p.x;
    rb->syncedY = p.y;
    rb->syncedAngle = angle;
    rb->writtenLocalPosition = t->localPosition();
    rb->writtenLocalEuler = t->localEulerAngles();
    // Moving the body's Transform gave its colliders new versions as well. Noting them here spares
    // SyncColliders a frame check in the next step.
    for (Collider2D* c : rb->colliders) c->syncedVersion = c->transform()->Version();
  }
}

// ---- contacts ---------------------------------------------------------------------------

void PhysicsSystem::BeginContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  b2Body* ba = contact->GetFixtureA()->GetBody();
  b2Body* bb = contact->GetFixtureB()->GetBody();
  uint64_t ia = ca->GetInstanceID(), ib = cb->GetInstanceID();
  // The pair is stored with the lower id first, whichever fixture Box2D calls A. The bodies are
  // swapped too, because the relative velocity is b's minus a's.
  if (ia > ib) {
    std::swap(ca, cb);
    std::swap(ia, ib);
    std::swap(ba, bb);
  }
  int slot = pairs.Find(ia, ib);
  if (slot < 0) slot = pairs.Insert(ca, cb, ia, ib, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor());
  ContactPair& p = pairs[slot];
  // Counts Box2D contacts, not pairs: a box lying across two pieces of one collider has 2, and
  // leaving one piece gives 1, which is no exit.
  ++p.touching;
  // The impact speed: Box2D begins contacts before the solver runs.
  if (p.state == ContactPair::State::New) p.relativeVelocity = FromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
}

void PhysicsSystem::EndContact(b2Contact* contact) {
  const Collider2D* ca = ColliderOf(contact->GetFixtureA());
  const Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  uint64_t ia = ca->GetInstanceID(), ib = cb->GetInstanceID();
  if (ia > ib) std::swap(ia, ib);
  // Also reached when fixtures are destroyed outside the step. A pair already unlinked is not
  // found, and its count has been cleared.
  const int slot = pairs.Find(ia, ib);
  if (slot < 0) return;
  ContactPair& p = pairs[slot];
  // Only the count changes here. Deliver decides later, so a contact that ends and begins again
  // within one step goes on as the same pair.
  if (p.touching > 0) --p.touching;
}

void PhysicsSystem::SnapshotContacts() {
  for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    const b2Fixture* fa = c->GetFixtureA();
    const b2Fixture* fb = c->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) continue;
    const Collider2D* ca = ColliderOf(fa);
    const Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) continue;
    uint64_t ia = ca->GetInstanceID(), ib = cb->GetInstanceID();
    const bool swapped = ia > ib;
    if (swapped) std::swap(ia, ib);
    const int slot = pairs.Find(ia, ib);
    if (slot < 0) continue;
    ContactPair& p = pairs[slot];
    // The first touching contact of a pair in this step clears the old points; further contacts
    // between other pieces of the same colliders add to them.
    if (p.snapStep != steps) {
      p.snapStep = steps;
      p.pointCount = 0;
      // A pair not yet announced keeps the impact speed that BeginContact stored.
      if (p.state != ContactPair::State::New) {
        const b2Vec2 va = (swapped ? fb : fa)->GetBody()->GetLinearVelocity();
        const b2Vec2 vb = (swapped ? fa : fb)->GetBody()->GetLinearVelocity();
        p.relativeVelocity = FromB2(vb - va);
      }
    }
    const b2Manifold* m = c->GetManifold();
    if (m->pointCount == 0) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    const float sign = swapped ? -1.f : 1.f;  // stored normals point from the pair's a to b
    // A manifold has at most two points, so two full ones fill the record and points beyond that
    // are dropped.
    for (int i = 0; i < m->pointCount && p.pointCount < Collision2D::kMaxContacts; ++i) {
      ContactPoint2D& cp = p.points[p.pointCount++];
      cp.point = FromB2(wm.points[i]);
      cp.normal = FromB2(sign * wm.normal);
      cp.separation = wm.separations[i];
      cp.normalImpulse = m->points[i].normalImpulse;
      cp.tangentImpulse = m->points[i].tangentImpulse;
    }
  }
}

void PhysicsSystem::Deliver() {
  // No pair is added while events run (only the step adds pairs), so the order and the
  // records stay put; handlers may end contacts, which only marks them.
  const std::vector<int32_t>& order = pairs.Order();
  for (size_t i = 0; i < order.size(); ++i) {
    const int slot = order[i];
    ContactPair& p = pairs[slot];
    switch (p.state) {
      case ContactPair::State::New:
        if (p.touching > 0) {
          // Set before the handlers run: one of them may remove a collider, which marks the pair
          // Exiting, and a later assignment here would lose that exit.
          p.state = ContactPair::State::Touching;
          DeliverSide(slot, EventKind::Enter, true);
          DeliverSide(slot, EventKind::Enter, false);
        } else {
          // The contact began and ended within one step. Both sides still get an enter and then an
          // exit, and being Dead already keeps ColliderLeaves from marking the pair a second time.
          p.state = ContactPair::State::Dead;
          pairs.Unlink(slot);
          DeliverSide(slot, EventKind::Enter, true);
          DeliverSide(slot, EventKind::Enter, false);
          DeliverSide(slot, EventKind::Exit, true);
          DeliverSide(slot, EventKind::Exit, false);
        }
        break;
      case ContactPair::State::Touching:
        // A pair first announced in this step gets no stay event until the next one.
        if (p.touching > 0) {
          DeliverSide(slot, EventKind::Stay, true);
          DeliverSide(slot, EventKind::Stay, false);
        } else {
          p.state = ContactPair::State::Dead;
          // Unlinked here because EndContact leaves the record indexed; Exiting pairs were
          // unlinked by ColliderLeaves.
          pairs.Unlink(slot);
          DeliverSide(slot, EventKind::Exit, true);
          DeliverSide(slot, EventKind::Exit, false);
        }
        break;
      case ContactPair::State::Exiting: {
        // Its collider left before the enter went out: send both, so every exit has its enter.
        const bool enterDue = !p.entered;
        p.state = ContactPair::State::Dead;
        if (enterDue) {
          DeliverSide(slot, EventKind::Enter, true);
          DeliverSide(slot, EventKind::Enter, false);
        }
        DeliverSide(slot, EventKind::Exit, true);
        DeliverSide(slot, EventKind::Exit, false);
        break;
      }
      case ContactPair::State::Dead: break;
    }
    // Noted after the enter went out, so a pair whose collider was removed by an enter handler
    // gets only its exit next time.
    pairs[slot].entered = true;
  }
  // Release erases from the order, so the dead slots are copied out first and freed once nothing
  // walks it.
  deadSlots.clear();
  for (int32_t slot : order)
    if (pairs[slot].state == ContactPair::State::Dead) deadSlots.push_back(slot);
  for (int32_t slot : deadSlots) pairs.Release(slot);
}

namespace {
Component::ContactHook HookOf(bool trigger, int kind) {
  // The column is the EventKind as an integer, so the columns have to follow that enum's order.
  static constexpr Component::ContactHook kHooks[2][3] = {
      {Component::kCollisionEnter, Component::kCollisionStay, Component::kCollisionExit},
      {Component::kTriggerEnter, Component::kTriggerStay, Component::kTriggerExit}};
  return kHooks[trigger ? 1 : 0][kind];
}
}  // namespace

void PhysicsSystem::DeliverSide(int slot, EventKind kind, bool sideA) {
  const ContactPair& p = pairs[slot];
  const Ref<Collider2D>& selfRef = sideA ? p.a : p.b;
  Collider2D* self = selfRef.Get();
  if (!self) return;
  Delivery d{p, selfRef, kind, HookOf(p.trigger, static_cast<int>(kind)), sideA};
  GameObject* object = self->gameObject();
  SendToObject(object, d);
  // A handler may have destroyed or detached the collider, so the pointer is fetched again before
  // the body's object is told. An object that carries both collider and body hears the event once.
  self = selfRef.Get();
  if (!self || !self->attached) return;
  GameObject* bodyObject = self->attached->gameObject();
  if (bodyObject != self->gameObject()) SendToObject(bodyObject, d);
}

void PhysicsSystem::FillPoints(Delivery& d) {
  // Made once per side, and only when someone on it listens.
  Collision2D& collision = d.collision.emplace();
  const ContactPair& p = d.pair;
  // Stored normals point from a to b; each side reads them pointing at itself.
  const float sign = d.sideA ? -1.f : 1.f;
  // The record holds b's velocity minus a's, which is already right for side a, where b is the
  // other one. A ball falling at 5 m/s as side a reads (0, 5), and the ground reads (0, -5).
  collision.relativeVelocity = p.relativeVelocity * -sign;
  if (d.kind == EventKind::Exit) return;
  collision.contactCount = p.pointCount;
  for (int i = 0; i < p.pointCount; ++i) {
    collision.points[static_cast<size_t>(i)] = p.points[i];
    collision.points[static_cast<size_t>(i)].normal = p.points[i].normal * sign;
  }
}

void PhysicsSystem::SendToObject(GameObject* object, Delivery& d) {
  // A handler may destroy things; the collider's life token says whether its object (and the
  // body's object above it) still exists. Only a handler can change that, so it is asked
  // again only after one ran.
  if (!d.selfRef.Get() || object->IsDestroyRequested()) return;
  for (size_t i = 0;; ++i) {
    // Fetched again on each pass, since a handler may add components and move the array.
    const auto& comps = object->Components();
    if (i >= comps.size()) return;
    Component* c = comps[i].get();
    // Most components of a touched object hear nothing: they are passed over first.
    if (c->DeafTo(d.hook) || c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
    Collider2D* self = d.selfRef.Get();
    // May have become null through an earlier handler of this same delivery, so it is looked up
    // for each listener.
    Collider2D* other = (d.sideA ? d.pair.b : d.pair.a).Get();
    if (d.pair.trigger) {
      switch (d.kind) {
        case EventKind::Enter: c->OnTriggerEnter2D(other); break;
        case EventKind::Stay: c->OnTriggerStay2D(other); break;
        case EventKind::Exit: c->OnTriggerExit2D(other); break;
      }
    } else {
      // Built for the first listener and reused for the others on this side. The pointers below
      // are filled in anew each time, as the objects behind them may have gone in between.
      if (!d.collision) FillPoints(d);
      Collision2D& collision = *d.collision;
      collision.collider = other;
      collision.otherCollider = self;
      collision.rigidbody = other ? other->attached : nullptr;
      collision.otherRigidbody = self->attached;
      collision.gameObject =
          other ? (other->attached ? other->attached->gameObject() : other->gameObject()) : nullptr;
      collision.transform = collision.gameObject ? collision.gameObject->transform() : nullptr;
      switch (d.kind) {
        case EventKind::Enter: c->OnCollisionEnter2D(collision); break;
        case EventKind::Stay: c->OnCollisionStay2D(collision); break;
        case EventKind::Exit: c->OnCollisionExit2D(collision); break;
      }
    }
    // Checked before the loop reads the object again, which the handler may have destroyed.
    if (!d.selfRef.Get() || object->IsDestroyRequested()) return;
  }
}

// ---- queries ----------------------------------------------------------------------------

namespace {
struct RayCollector final : b2RayCastCallback {
  PhysicsSystem* system;
  std::vector<PhysicsSystem::QueryHit>* hits;
  int mask;
  bool (*accepts)(const PhysicsSystem*, const Collider2D*, int);
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(fixture);
    // -1 tells Box2D to act as if the fixture were not there.
    if (!c || !accepts(system, c, mask)) return -1.f;
    hits->push_back({fixture, c, point, normal, point, fraction});
    // 1 keeps the ray at full length, so the rest is still reported. Box2D reports in no
    // particular order; FinishHits sorts.
    return 1.f;
  }
};

struct ProxyCollector {
  const b2BroadPhase* broadPhase;
  std::vector<const b2FixtureProxy*>* out;
  bool QueryCallback(int32 proxyId) {
    out->push_back(static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId)));
    return true;
  }
};

float Clean(float distance) {
  if (!(distance >= 0.f)) return 0.f;  // negative or not a number
  // Also cuts an infinite distance to a finite ray.
  return std::min(distance, PhysicsSystem::kMaxQueryDistance);
}

b2Vec2 Direction(Vector2 d) {
  const float len = d.Magnitude();
  // Too short, infinite or NaN yields zero, which the callers take as no movement.
  if (!(len > 1e-9f) || !std::isfinite(len)) return {0.f, 0.f};
  return {d.x / len, d.y / len};
}
}  // namespace

bool PhysicsSystem::AcceptsForQuery(const PhysicsSystem* s, const Collider2D* c, int mask) { return s->QueryAccepts(c, mask); }

void PhysicsSystem::GatherProxies(const b2AABB& box) {
  // The buffer is shared by queries and by WakeOverlapping. Its contents are candidates whose
  // enlarged boxes meet `box`, so callers that need an actual touch test further.
  proxyBuffer.clear();
  const b2BroadPhase& bp = world->GetContactManager().m_broadPhase;
  ProxyCollector pc{&bp, &proxyBuffer};
  bp.Query(&pc, box);
}

void PhysicsSystem::CollectRay(b2Vec2 p1, b2Vec2 dir, float distance, int layerMask) {
  queryHits.clear();
  if (distance > 1e-6f && (dir.x != 0.f || dir.y != 0.f)) {  // Box2D asserts on a zero-length ray
    RayCollector rc;
    rc.system = this;
    rc.hits = &queryHits;
    rc.mask = layerMask;
    rc.accepts = &PhysicsSystem::AcceptsForQuery;
    world->RayCast(&rc, p1, p1 + distance * dir);
  }
  // A ray that starts inside a shape hits it at once, facing back along the ray.
  b2AABB box;
  // A tiny box finds the candidates around the start point; TestPoint then decides exactly. Chains
  // contain no points, so a ray cannot start inside one.
  box.lowerBound = p1 - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p1 + b2Vec2(1e-4f, 1e-4f);
  GatherProxies(box);
  for (const b2FixtureProxy* proxy : proxyBuffer) {
    b2Fixture* f = proxy->fixture;
    Collider2D* c = ColliderOf(f);
    if (!c || !QueryAccepts(c, layerMask)) continue;
    // Fraction 0 sorts ahead of any hit further along the same collider, so FinishHits keeps this
    // one.
    if (f->GetShape()->TestPoint(f->GetBody()->GetTransform(), p1)) queryHits.push_back({f, c, p1, -dir, p1, 0.f});
  }
}

void PhysicsSystem::CollectCircle(b2Vec2 origin, float radius, b2Vec2 dir, float distance, int layerMask) {
  queryHits.clear();
  const b2Vec2 travel = distance * dir;
  const b2Vec2 end = origin + travel;
  // Leaves room for the circle and for the skins of both shapes: a radius of 0.5 searches 0.52
  // around the path.
  const float margin = radius + 2.f * b2_polygonRadius;
  b2AABB box;
  box.lowerBound = b2Min(origin, end) - b2Vec2(margin, margin);
  box.upperBound = b2Max(origin, end) + b2Vec2(margin, margin);
  GatherProxies(box);
  const b2Vec2 centre(0.f, 0.f);
  b2DistanceProxy circle;
  // The circle sits at its local origin and the transform carries the start position, so `travel`
  // is the only motion in the cast.
  circle.Set(&centre, 1, radius);
  b2Transform xfB;
  xfB.Set(origin, 0.f);
  for (const b2FixtureProxy* proxy : proxyBuffer) {
    b2Fixture* f = proxy->fixture;
    Collider2D* c = ColliderOf(f);
    if (!c || !QueryAccepts(c, layerMask)) continue;
    b2ShapeCastInput in;
    in.proxyA.Set(f->GetShape(), proxy->childIndex);
    in.proxyB = circle;
    in.transformA = f->GetBody()->GetTransform();
    in.transformB = xfB;
    in.translationB = travel;
    b2ShapeCastOutput out;
    if (b2ShapeCast(&out, &in)) {
      // lambda is the share of `travel` covered at the touch, so the centroid is the circle's
      // centre there.
      queryHits.push_back({f, c, out.point, out.normal, origin + out.lambda * travel, out.lambda});
      continue;
    }
    // b2ShapeCast reports no hit when its first guess already lies within reach (two circles
    // overlapping at the start). That is a hit at distance 0: a ball pressed against
    // something must see it.
    b2DistanceInput din;
    din.proxyA = in.proxyA;
    din.proxyB = circle;
    din.transformA = in.transformA;
    din.transformB = xfB;
    // Measures between the bare cores; the radii come in through sigma below.
    din.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput dout;
    b2Distance(&dout, &cache, &din);
    const float radiusA = std::max(in.proxyA.m_radius, b2_polygonRadius);
    const float radiusB = std::max(radius, b2_polygonRadius);
    // The same reach as in b2ShapeCast: two circles of radius 0.5 touch at 0.99, and such a circle
    // against a polygon of radius 0.01 at 0.5. Half a slop is allowed on top.
    const float sigma = std::max(b2_polygonRadius, radiusA + radiusB - b2_polygonRadius);
    if (dout.distance - sigma > 0.5f * b2_linearSlop) continue;
    b2Vec2 normal = dout.pointB - dout.pointA;
    if (dout.distance > b2_epsilon) {
      normal *= 1.f / dout.distance;
    } else {
      // The cores coincide and give no direction, so the normal faces back along the sweep, or up
      // when there is none.
      normal = (dir.x != 0.f || dir.y != 0.f) ? -dir : b2Vec2(0.f, 1.f);
    }
    queryHits.push_back({f, c, dout.pointA + radiusA * normal, normal, origin, 0.f});
  }
}

int PhysicsSystem::FinishHits(float castLength, std::span<RaycastHit2D> results) {
  // One hit per collider (its nearest piece), nearest first; ties go to the older collider.
  std::sort(queryHits.begin(), queryHits.end(), [](const QueryHit& x, const QueryHit& y) {
    const uint64_t ix = x.collider->GetInstanceID(), iy = y.collider->GetInstanceID();
    return ix != iy ? ix < iy : x.fraction < y.fraction;
  });
  queryHits.erase(std::unique(queryHits.begin(), queryHits.end(),
                              [](const QueryHit& x, const QueryHit& y) { return x.collider == y.collider; }),
                  queryHits.end());
  std::sort(queryHits.begin(), queryHits.end(), [](const QueryHit& x, const QueryHit& y) {
    if (x.fraction != y.fraction) return x.fraction < y.fraction;
    return x.collider->GetInstanceID() < y.collider->GetInstanceID();
  });
  // Cut after sorting, so a short span still receives the nearest hits.
  const size_t n = std::min(queryHits.size(), results.size());
  for (size_t i = 0; i < n; ++i) {
    const QueryHit& h = queryHits[i];
    RaycastHit2D& r = results[i];
    r.collider = h.collider;
    r.rigidbody = h.collider->attached;
    // A compound body answers with the Transform of its Rigidbody2D, a lone collider with its own.
    r.transform = r.rigidbody ? r.rigidbody->transform() : h.collider->transform();
    r.point = FromB2(h.point);
    r.normal = FromB2(h.normal);
    r.centroid = FromB2(h.centroid);
    r.fraction = h.fraction;
    // A hit at fraction 0.25 of an 8 m cast lies at 2 m.
    r.distance = h.fraction * castLength;
  }
  return static_cast<int>(n);
}

RaycastHit2D PhysicsSystem::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  RaycastHit2D hit;
  // Runs the full query with room for one result, the nearest; with no hit, the
  // default-constructed value is returned.
  RaycastAll(origin, direction, distance, layerMask, std::span<RaycastHit2D>(&hit, 1));
  return hit;
}

int PhysicsSystem::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                              std::span<RaycastHit2D> results, bool hitTriggers) {
  // Builds colliders added since the last step, so that they can be hit right away.
  Flush();
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return 0;
  const float len = Clean(distance);
  // Read by QueryAccepts while the hits are collected, then reset so that it does not leak into
  // the next query.
  queryHitsTriggers = hitTriggers;
  CollectRay(ToB2(origin), Direction(direction), len, layerMask);
  queryHitsTriggers = true;
  return FinishHits(len, results);
}

RaycastHit2D PhysicsSystem::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
  RaycastHit2D hit;
  CircleCastAll(origin, radius, direction, distance, layerMask, std::span<RaycastHit2D>(&hit, 1));
  return hit;
}

int PhysicsSystem::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask,
                                 std::span<RaycastHit2D> results, bool hitTriggers) {
  Flush();
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(radius)) return 0;
  const b2Vec2 dir = Direction(direction);
  // Without a direction the length becomes 0, so the cast only reports what overlaps the start,
  // all at distance 0.
  const float len = dir.x != 0.f || dir.y != 0.f ? Clean(distance) : 0.f;
  queryHitsTriggers = hitTriggers;
  CollectCircle(ToB2(origin), std::max(0.f, radius), dir, len, layerMask);
  queryHitsTriggers = true;
  return FinishHits(len, results);
}

void PhysicsSystem::CollectOverlap(const b2Shape* shape, const b2Transform& xf, int layerMask, const b2Vec2* point) {
  overlapBuffer.clear();
  b2AABB box;
  if (point) {
    box.lowerBound = *point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = *point + b2Vec2(1e-4f, 1e-4f);
  } else {
    shape->ComputeAABB(&box, xf, 0);
  }
  GatherProxies(box);
  for (const b2FixtureProxy* proxy : proxyBuffer) {
    b2Fixture* f = proxy->fixture;
    Collider2D* c = ColliderOf(f);
    if (!c || !MaskAccepts(c, layerMask)) continue;
    const b2Transform& bxf = f->GetBody()->GetTransform();
    const bool hit = point ? f->GetShape()->TestPoint(bxf, *point)
                           : b2TestOverlap(f->GetShape(), proxy->childIndex, shape, 0, bxf, xf);
    if (hit) overlapBuffer.push_back(c);
  }
  // Puts the lowest instance id first and brings several pieces of one collider together, which
  // std::unique needs to drop them.
  std::sort(overlapBuffer.begin(), overlapBuffer.end(),
            [](const Collider2D* x, const Collider2D* y) { return x->GetInstanceID() < y->GetInstanceID(); });
  overlapBuffer.erase(std::unique(overlapBuffer.begin(), overlapBuffer.end()), overlapBuffer.end());
}

int PhysicsSystem::CopyOverlaps(std::span<Collider2D*> results) const {
  // Anything past the end of the span is left out without notice, so a full span may mean there
  // was more.
  const size_t n = std::min(overlapBuffer.size(), results.size());
  std::copy_n(overlapBuffer.begin(), n, results.begin());
  return static_cast<int>(n);
}

int PhysicsSystem::OverlapCircle(Vector2 center, float radius, int layerMask, std::span<Collider2D*> results) {
  Flush();
  // Rejects a negative or NaN radius with an empty result, where CircleCastAll raises a negative
  // one to 0.
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !(radius >= 0.f) || !std::isfinite(radius)) return 0;
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform xf;
  xf.Set(ToB2(center), 0.f);
  CollectOverlap(&circle, xf, layerMask, nullptr);
  return CopyOverlaps(results);
}

int PhysicsSystem::OverlapPoint(Vector2 point, int layerMask, std::span<Collider2D*> results) {
  Flush();
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return 0;
  const b2Vec2 p = ToB2(point);
  b2Transform xf;
  xf.SetIdentity();
  // The point form needs neither shape nor transform; the point selects the TestPoint path.
  CollectOverlap(nullptr, xf, layerMask, &p);
  return CopyOverlaps(results);
}

int PhysicsSystem::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, int layerMask,
                              std::span<Collider2D*> results) {
  Flush();
  const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(angleDegrees) || !std::isfinite(hx) ||
      !std::isfinite(hy))
    return 0;
  b2PolygonShape box;
  // Half sizes below the slop are raised to it, since a box without area is no valid polygon. A
  // size of 0 thus tests a strip 1 cm wide.
  box.SetAsBox(std::max(hx, b2_linearSlop), std::max(hy, b2_linearSlop));
  box.m_radius = 0.f;  // the area asked for, without Box2D's skin
  b2Transform xf;
  xf.Set(ToB2(center), angleDegrees * Mathf::Deg2Rad);
  CollectOverlap(&box, xf, layerMask, nullptr);
  return CopyOverlaps(results);
}

// ---- collider support -------------------------------------------------------------------

Bounds2D PhysicsSystem::BoundsOf(const Collider2D* c) const {
  // A collider without shapes, for example one still waiting for Flush, has empty bounds at its
  // object's position.
  if (c->fixtures.empty() || !c->body) {
    const Vector3 p = c->transform()->position();
    return {{p.x, p.y}, {p.x, p.y}};
  }
  // b2Vec2's constructor leaves its members unset, so `{}` alone would not clear them.
  b2AABB total;
  total.lowerBound.SetZero();
  total.upperBound.SetZero();
  bool first = true;
  const b2Transform& xf = c->body->GetTransform();
  for (const b2Fixture* f : c->fixtures) {
    const b2Shape* s = f->GetShape();
    for (int i = 0; i < s->GetChildCount(); ++i) {
      b2AABB box;
      s->ComputeAABB(&box, xf, i);
      // The first box replaces the zeroed start value; combining with it would stretch the bounds
      // to the world origin.
      if (first) {
        total = box;
        first = false;
      } else {
        total.Combine(box);
      }
    }
  }
  return {FromB2(total.lowerBound), FromB2(total.upperBound)};
}

bool PhysicsSystem::Touching(const Collider2D* a, const Collider2D* b) const {
  uint64_t ia = a->GetInstanceID(), ib = b->GetInstanceID();
  if (ia > ib) std::swap(ia, ib);
  // Answers from the counts kept by the contact callbacks. A pair that is exiting has been
  // unlinked and reads as not touching.
  const int slot = pairs.Find(ia, ib);
  return slot >= 0 && pairs[slot].touching > 0;
}

bool PhysicsSystem::TouchingLayers(const Collider2D* c, int layerMask) const {
  const uint64_t id = c->GetInstanceID();
  for (int32_t slot : pairs.Order()) {
    const ContactPair& p = pairs[slot];
    // The order also lists exiting and dead pairs until their release, so these are filtered out
    // by state.
    if (p.touching <= 0 || (p.state != ContactPair::State::New && p.state != ContactPair::State::Touching)) continue;
    // Picks the side that is not `c`; a pair without `c` gives nullptr, as does an other side that
    // has been destroyed.
    const Collider2D* other = p.idA == id ? p.b.Get() : (p.idB == id ? p.a.Get() : nullptr);
    if (other && MaskAccepts(other, layerMask)) return true;
  }
  return false;
}

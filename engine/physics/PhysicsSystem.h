#pragma once
// The 2D physics world of the running game, over Box2D 2.4. Made on first use
// (`World::Get().System<PhysicsSystem>()`); game code usually goes through Physics2D.
//
// One fixed step (FixedStep, after every component's FixedUpdate):
//   1. colliders waiting for their shapes get them; moved, re-scaled, re-parented and
//      re-layered colliders are brought up to date
//   2. bodies whose Transform was moved from outside follow it (see Rigidbody2D); pending
//      MovePosition/MoveRotation targets are set up
//   3. water (BuoyancyEffector2D) pushes the bodies in it
//   4. Box2D steps with fixed iteration counts (the same inputs give bit-identical results)
//   5. kinematic targets are settled, ride velocities taken off again, and body poses written
//      to the Transforms, parents before children
//   6. contact and trigger events gathered during the step are delivered, in the order of
//      the pairs' instance ids: enter, stay (every step while touching, sleeping bodies
//      included) and exit. Each goes to the components of the collider's object and, when
//      the body sits on another object, to that object's components too; first to the side
//      whose collider was created first, then the other. Components that are disabled,
//      inactive or being destroyed get nothing, nor do those whose class leaves that hook
//      empty (Component::DeafTo; they are passed over without a call).
//
// Contacts lost because a collider was disabled or destroyed, its object deactivated or
// destroyed, or its body stopped being simulated, are answered with exit events at the next
// delivery (a pair that re-touches in the meantime gets its exit and then a new enter). The
// destroyed side reads as nullptr in the other side's event. Changes that keep the pair in
// touch (switching body type, moving a collider to another body) produce no events.
//
// Nothing is allocated per step once the level's pairs and buffers have reached their size.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactPairTable.h"
#include "engine/physics/RaycastHit2D.h"

class BuoyancyEffector2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

class PhysicsSystem final : public EngineSystem, private b2ContactListener, private b2ContactFilter {
 public:
  static constexpr int kLayerCount = 32;
  // Longest distance a query travels (metres); longer or infinite lengths are cut to it.
  static constexpr float kMaxQueryDistance = 100000.f;
  // A body moved further than this in one step by its Transform (or its parent's) jumps
  // there instead of travelling with a derived velocity (metres).
  static constexpr float kMaxCarryDistance = 1.f;

  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  void FixedStep(float fixedDeltaTime) override;
  int Order() const override { return -100; }

  // m/s². Default (0, -9.81).
  Vector2 gravity() const;
  void SetGravity(Vector2 metresPerSecondSquared);
  // Box2D solver iterations per step; more = stiffer stacks, slower.
  int velocityIterations = 8;
  int positionIterations = 3;

  // Layers 0..31. All pairs collide until told otherwise; applies to existing contacts too.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Bit b set = `layer` collides with layer b.
  uint32_t GetLayerCollisionMask(int layer) const;

  // Queries: see Physics2D. They see the world as of the last step plus colliders added since,
  // and include triggers; `layerMask` bit n = layer n.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
  // Every collider the ray crosses, nearest first, one hit per collider; returns the count
  // written (at most results.size()).
  // `hitTriggers` false: trigger colliders are passed through (before the results fill up).
  int RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask, std::span<RaycastHit2D> results,
                 bool hitTriggers = true);
  RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask);
  int CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask,
                    std::span<RaycastHit2D> results, bool hitTriggers = true);
  // Overlaps return colliders in creation order (lowest instance id first).
  int OverlapCircle(Vector2 center, float radius, int layerMask, std::span<Collider2D*> results);
  int OverlapPoint(Vector2 point, int layerMask, std::span<Collider2D*> results);
  int OverlapBox(Vector2 center, Vector2 size, float angleDegrees, int layerMask, std::span<Collider2D*> results);

  // Makes pending colliders' shapes now (queries and bounds do it themselves).
  void Flush();

  uint64_t stepCount() const { return steps; }
  // Where the time of the fixed steps goes, kept while `measureSteps` is on (benchmarks,
  // profiles): all of FixedStep, and the part of it Box2D's own step takes.
  struct StepTiming {
    double totalSeconds = 0.0, box2dSeconds = 0.0;
    uint64_t steps = 0;
  };
  bool measureSteps = false;
  const StepTiming& Timing() const { return timing; }
  void ResetTiming() { timing = {}; }
  size_t bodyCount() const { return bodies.size(); }
  size_t colliderCount() const { return colliders.size(); }
  // Pairs in contact (or with events still to deliver).
  size_t contactPairCount() const { return pairs.size(); }
  b2World& Box2DWorld() { return *world; }

 // Internal: one candidate hit of a query.
  struct QueryHit {
    b2Fixture* fixture;
    Collider2D* collider;
    b2Vec2 point;
    b2Vec2 normal;
    b2Vec2 centroid;
    float fraction;
  };

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class BuoyancyEffector2D;

  enum class EventKind : uint8_t { Enter, Stay, Exit };

  // Registration (components).
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  // Shape data changed; `leave` = its contacts end with exits (a trigger switch).
  void RebuildCollider(Collider2D* c, bool leave = false);
  void ColliderLeaves(Collider2D* c);  // turns its pairs into exits
  void EffectorAdded() { ++effectorCount, ++effectorEpoch; }
  void EffectorRemoved() { --effectorCount, ++effectorEpoch; }

  // Body plumbing.
  void CreateBody(Rigidbody2D* rb);
  void ApplyMass(Rigidbody2D* rb);
  Rigidbody2D* NearestLiveBody(const Collider2D* c) const;
  Rigidbody2D* NearestBodyAbove(const Rigidbody2D* rb) const;  // on a parent object
  void MarkSubtreePending(Transform* t, const Rigidbody2D* owner);
  void DetachFixtures(Collider2D* c);  // destroys the fixtures (and an own static body)
  void Attach(Collider2D* c);  // resolves the body and makes the fixtures
  void BuildFixtures(Collider2D* c);
  Affine2 FrameOnBody(const Collider2D* c) const;
  void WakeTouching(b2Body* body);
  void FindNewContacts();
  void WakeOverlapping(Collider2D* c);
  void Refilter(Collider2D* c);
  Bounds2D BoundsOf(const Collider2D* c) const;
  bool Touching(const Collider2D* a, const Collider2D* b) const;
  bool TouchingLayers(const Collider2D* c, int layerMask) const;

  // Step stages.
  void SyncColliders();
  void SyncBodies(float dt);
  void ApplyBuoyancy(float dt);
  void SettleBodies(float dt);
  void WriteBack();
  void SnapshotContacts();
  void Deliver();
  // One side's event on its way to the components of its objects.
  struct Delivery {
    const ContactPair& pair;
    const Ref<Collider2D>& selfRef;
    EventKind kind;
    Component::ContactHook hook;
    bool sideA;
    std::optional<Collision2D> collision{};  // made for the first listener of a solid contact
  };
  void DeliverSide(int slot, EventKind kind, bool sideA);
  void FillPoints(Delivery& d);
  void SendToObject(GameObject* object, Delivery& d);

  // Query plumbing.
  bool MaskAccepts(const Collider2D* c, int layerMask) const;
  // MaskAccepts, and not a trigger while the running query passes through triggers.
  bool QueryAccepts(const Collider2D* c, int layerMask) const;
  static bool AcceptsForQuery(const PhysicsSystem* s, const Collider2D* c, int mask);
  void GatherProxies(const b2AABB& box);
  void CollectRay(b2Vec2 p1, b2Vec2 dir, float distance, int layerMask);
  void CollectCircle(b2Vec2 origin, float radius, b2Vec2 dir, float distance, int layerMask);
  // Shape overlap, or a point test when `point` is given.
  void CollectOverlap(const b2Shape* shape, const b2Transform& xf, int layerMask, const b2Vec2* point);
  int CopyOverlaps(std::span<Collider2D*> results) const;
  int FinishHits(float castLength, std::span<RaycastHit2D> results);

  // Box2D callbacks.
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Every body is made here: a world that has had bodies and has none left is made anew first.
  b2Body* NewBody(const b2BodyDef& def);
  void MakeWorld(b2Vec2 gravity);

  std::unique_ptr<b2World> world;
  bool worldUsed = false;  // a body has been made in `world`
  uint32_t layerMatrix[kLayerCount];
  std::vector<Rigidbody2D*> bodies;  // enabled
  std::vector<Collider2D*> colliders;  // enabled
  std::vector<Collider2D*> pendingColliders;
  std::vector<Rigidbody2D*> writeOrder;
  // writeOrder and each body's bodyAbove hold while no body comes or goes and no parent
  // changes (Transform::HierarchySerial).
  bool writeOrderStale = true;
  uint64_t writeOrderHierarchy = 0;
  ContactPairTable pairs;
  std::vector<int32_t> deadSlots;
  std::vector<QueryHit> queryHits;
  bool queryHitsTriggers = true;  // of the cast being collected
  std::vector<const b2FixtureProxy*> proxyBuffer;
  std::vector<Collider2D*> overlapBuffer;
  uint64_t steps = 0;
  StepTiming timing;
  uint32_t effectorEpoch = 1;
  int effectorCount = 0;
};

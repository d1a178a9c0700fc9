#pragma once
// Scene-wide physics calls, shaped like the engine calls game code is written against.
// They work on the running World's PhysicsSystem.
//
// Layer masks: bit n = layer n (GameObject::layer, 0..31); AllLayers = every layer.
// Directions need not be unit length; a zero direction casts nothing (only a start overlap
// is found). Distances are in metres; Infinity (the default) is cut to 100 km.
//
// Queries include trigger colliders unless told `QueryTriggers::Ignore`. Filtering triggers
// out of a filled result afterwards is not the same: a fixed-size result fills up with the
// nearest hits, and a stack of coins nearer than the ground would push the ground out. Queries see bodies where the last physics step left them, plus
// colliders enabled since.
//
// Traps:
//  - A cast that starts inside (or touching) a collider hits it at distance 0. A ball resting
//    on the ground therefore always "sees" the ground below it, however short the sweep.
//  - Circle casts use Box2D's shape cast, which ignores the 0.01 m skin that bodies collide
//    with: it reports a box or polygon when the circle reaches its outline (0.01 m after
//    first touching the skin), and a circle when the two overlap by 0.01 m. A ball resting
//    on a box sits about 0.005 m above the outline, so a 0.02 m sweep down finds it at about
//    0.005 m (a ball pressed deeper: at 0).
//  - Results point into the scene: use them now, keep Ref<> for later.
#include <initializer_list>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

class Collider2D;

// Whether a query sees trigger colliders.
enum class QueryTriggers { Include, Ignore };

class Physics2D {
 public:
  static constexpr int AllLayers = -1;
  // Every layer but 2 (the customary "Ignore Raycast" layer).
  static constexpr int DefaultRaycastLayers = ~(1 << 2);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // m/s², default (0, -9.81).
  static Vector2 gravity();
  static void SetGravity(Vector2 metresPerSecondSquared);
  // Stops (or restores) contacts between colliders on two layers (a == b: within one layer).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Bit b set = `layer` collides with layer b.
  static int GetLayerCollisionMask(int layer);
  // Mask of named layers, for code; `GetMask({8, 9})`.
  static int GetMask(std::initializer_list<int> layers);

  // First collider along the ray.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                              int layerMask = DefaultRaycastLayers);
  // Every collider along the ray, nearest first, one hit each.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
  // Allocation-free form: fills `results` nearest first, returns how many were written.
  static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                             float distance = Infinity, int layerMask = DefaultRaycastLayers,
                             QueryTriggers triggers = QueryTriggers::Include);

  // Sweeps a circle of `radius` metres from `origin`; the hit's `centroid` is where the
  // circle's centre was when it touched.
  static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = Infinity,
                                 int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                 float distance = Infinity, int layerMask = DefaultRaycastLayers);
  static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                                float distance = Infinity, int layerMask = DefaultRaycastLayers,
                                QueryTriggers triggers = QueryTriggers::Include);

  // The first collider (lowest instance id) overlapping the area, or nullptr.
  static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = DefaultRaycastLayers);
  static int OverlapCircleNonAlloc(Vector2 center, float radius, std::span<Collider2D*> results,
                                   int layerMask = DefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
  // A box of `size` metres centred on `center`, turned by `angle` degrees.
  static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                int layerMask = DefaultRaycastLayers);
};

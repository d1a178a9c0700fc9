/*
 * Forwards static calls to the PhysicsSystem of the running World, which is looked up again at
 * each call, so no state lives here. The forms returning a vector run their query through Gather
 * with a buffer that grows until it is not full; the NonAlloc forms hand the caller's span
 * straight on, and the single overlap forms use a span of one.
 */
#include "engine/physics/Physics2D.h"

#include <array>

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace {
PhysicsSystem& Sys() { return World::Get().System<PhysicsSystem>(); }

// Most queries meet a handful of colliders; the vector forms grow past this only when needed.
constexpr size_t kQueryBatch = 64;

// The query reports how many results it wrote, not how many exist, so a full buffer is taken as
// cut short and the query runs again: 100 hits fill 64, then leave room in 256 and are trimmed to
// 100. Exactly 64 hits also cost a second run.
template <class T, class Fn>
std::vector<T> Gather(Fn&& query) {
  std::vector<T> out(kQueryBatch);
  for (;;) {
    const int n = query(std::span<T>(out));
    if (static_cast<size_t>(n) < out.size()) {
      out.resize(static_cast<size_t>(n));
      return out;
    }
    out.resize(out.size() * 4);  // it filled the buffer: there may be more
  }
}
}  // namespace

Vector2 Physics2D::gravity() { return Sys().gravity(); }
void Physics2D::SetGravity(Vector2 g) { Sys().SetGravity(g); }
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { Sys().IgnoreLayerCollision(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return Sys().GetIgnoreLayerCollision(a, b); }
// A row with all 32 bits set comes back as -1, the same value as AllLayers.
int Physics2D::GetLayerCollisionMask(int layer) { return static_cast<int>(Sys().GetLayerCollisionMask(layer)); }

int Physics2D::GetMask(std::initializer_list<int> layers) {
  // Layers outside 0..31 are skipped, as a shift by 32 or more is undefined. {8, 9} gives 256 +
  // 512 = 768.
  uint32_t mask = 0;
  for (int l : layers)
    if (l >= 0 && l < PhysicsSystem::kLayerCount) mask |= 1u << l;
  return static_cast<int>(mask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  return Sys().Raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  // The trigger argument is left at the system's default here; RaycastNonAlloc passes the caller's
  // choice.
  PhysicsSystem& s = Sys();
  return Gather<RaycastHit2D>(
      [&](std::span<RaycastHit2D> r) { return s.RaycastAll(origin, direction, distance, layerMask, r); });
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                               int layerMask, QueryTriggers triggers) {
  return Sys().RaycastAll(origin, direction, distance, layerMask, results, triggers == QueryTriggers::Include);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
  return Sys().CircleCast(origin, radius, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask) {
  PhysicsSystem& s = Sys();
  return Gather<RaycastHit2D>(
      [&](std::span<RaycastHit2D> r) { return s.CircleCastAll(origin, radius, direction, distance, layerMask, r); });
}

int Physics2D::CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                                  float distance, int layerMask, QueryTriggers triggers) {
  return Sys().CircleCastAll(origin, radius, direction, distance, layerMask, results,
                             triggers == QueryTriggers::Include);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
  // The system sorts overlaps by instance id before copying, so a span of one receives the lowest
  // id rather than an arbitrary collider.
  std::array<Collider2D*, 1> one{};
  return Sys().OverlapCircle(center, radius, layerMask, one) > 0 ? one[0] : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
  // The result is ordered by instance id, not by distance from the centre.
  PhysicsSystem& s = Sys();
  return Gather<Collider2D*>([&](std::span<Collider2D*> r) { return s.OverlapCircle(center, radius, layerMask, r); });
}

int Physics2D::OverlapCircleNonAlloc(Vector2 center, float radius, std::span<Collider2D*> results, int layerMask) {
  return Sys().OverlapCircle(center, radius, layerMask, results);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  std::array<Collider2D*, 1> one{};
  return Sys().OverlapPoint(point, layerMask, one) > 0 ? one[0] : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  PhysicsSystem& s = Sys();
  return Gather<Collider2D*>([&](std::span<Collider2D*> r) { return s.OverlapPoint(point, layerMask, r); });
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) {
  std::array<Collider2D*, 1> one{};
  return Sys().OverlapBox(center, size, angle, layerMask, one) > 0 ? one[0] : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask) {
  PhysicsSystem& s = Sys();
  return Gather<Collider2D*>([&](std::span<Collider2D*> r) { return s.OverlapBox(center, size, angle, layerMask, r); });
}

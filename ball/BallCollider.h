#pragma once
// The ball's contact sensing: short sweeps of the ball's own circle towards each side, a
// ceiling test, and the hand-over of the ball's contacts to the level objects through
// ITriggerBall and ICollisionBall.
//
// The sweeps start where the ball is, so a surface the ball rests against counts at
// distance 0; `distance` only bridges the gap the solver leaves between resting shapes.
// Triggers are not surfaces: the sweeps and the ceiling test pass through them.
#include <array>

#include "core/Direct.h"
#include "engine/content/ComponentType.h"
#include "engine/physics/RaycastHit2D.h"

class Ball;
class CircleCollider2D;
class Collider2D;
class GameObject;

class BallCollider : public Component {
  RQ_COMPONENT(BallCollider)
 public:
  // How far beyond the ball's surface the sweeps look (metres).
  float distance = 0.02f;
  // Layers the sweeps see (bit n = layer n). Must leave out the ball's own layer.
  int layerMask = 0;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("distance", &BallCollider::distance);
    f.Add("layerMask", &BallCollider::layerMask);
  }

  // A side sweep only claims what lies within this angle of its direction (degrees), so a
  // slope under the ball is "below", not "to the right".
  static constexpr float kSideAngle = 45.f;
  // Limits for telling a landing from a side contact (degrees).
  static constexpr float kContactTopBottom = 45.f;
  static constexpr float kContactLeftRight = 45.f;

  void Init(Ball* owner);

  // The object the ball touches on side `direct`, or nullptr.
  GameObject* ObjCollider(Direct direct);
  // The raw sweep towards `direct` (no hit: collider == nullptr).
  RaycastHit2D RaycastHit2DCollider(Direct direct);
  // Whether a solid collider lies on side `direct` within the ball's radius plus `distance`.
  bool RaycastWithTop(Direct direct);

  // World radius of the ball's circle and the centre the sensing works from.
  float Radius() const;
  Vector2 Center() const;
  CircleCollider2D* Col2D() const { return col2D.Get(); }

  void Awake() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  // The query already passes through triggers; only the ball's own circle (when a mask
  // lets its layer in) can stand before the first surface, so a few hits are plenty.
  static constexpr int kHitBuffer = 8;

  Ref<CircleCollider2D> col2D;
  Ref<Ball> ball;
  std::array<RaycastHit2D, kHitBuffer> hits{};
};

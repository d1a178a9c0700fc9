#pragma once
// A bullet: sent to a point (FireTarget, the gun's way) or along a direction for a while
// (FireDirection, for bosses). It breaks on the first solid thing it meets, on arrival, or
// when its time is up, whichever comes first, and only once: a hit on the ball reaches the
// bullet twice (the ball's report and the bullet's own contact) and costs one heart.
//
// Breaking without `anim` hides the bullet at once; with it, `animBrocken` plays and the
// bullet goes 0.2 s (real time) later. Either way the object is then destroyed, so a gun
// firing all level long leaves nothing behind.
//
// Give it a dynamic body with gravity 0: a kinematic one would never meet static ground.
#include <string>

#include "ball/ICollisionBall.h"
#include "core/IBulletFire.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class AnimationController;
class Rigidbody2D;

class BulletCS : public Component, public ICollisionBall, public IBulletFire {
  RQ_COMPONENT(BulletCS)

 public:
  // Seconds from the broken look's start to the bullet's removal.
  static constexpr float kBrokenSeconds = 0.2f;

  // World units per second.
  float speed = 5.f;
  // Its body (default: the body on this object).
  Ref<Rigidbody2D> rg;
  // Seconds (real time) a bullet sent along a direction flies before it breaks.
  float timeDestroy = 3.f;
  // Played once when the bullet hits the ball.
  std::string soundHit;
  // Played once on breaking, when the bullet has a skeleton.
  std::string animBrocken;
  Ref<AnimationController> anim;
  // Set by FireDirection.
  Vector2 direction;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("speed", &BulletCS::speed);
    f.Add("rg", &BulletCS::rg);
    f.Add("timeDestroy", &BulletCS::timeDestroy);
    f.Add("soundHit", &BulletCS::soundHit);
    f.Add("animBrocken", &BulletCS::animBrocken);
    f.Add("anim", &BulletCS::anim);
  }

  void FireTarget(Vector2 target);
  void FireDirection(Vector2 dir) override;
  // Already broken (or breaking).
  bool IsBroken() const { return broken; }

  void CollisionBall(Ball* ball) override;

  void Awake() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  void StopMoving();
  void Break();

  TweenHandle tween;
  bool broken = false;
  bool hurt = false;
};

#pragma once
// A raft that the ball drives: while the ball rides it and the player holds a direction, the
// raft (its root `perent`, carrying the ball) moves along its own fixed `direction`, until
// it runs against something tagged "Bound" (the far bank).
#include "ball/ICarrier.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Ball;

class DriverPerent : public Component, public ICarrier {
  RQ_COMPONENT(DriverPerent)

 public:
  Ref<GameObject> perent;  // the root moved; default: this object
  Ref<GameObject> boat;
  Vector2 direction{2.f, 0.f};  // units per second

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("perent", &DriverPerent::perent);
    f.Add("boat", &DriverPerent::boat);
    f.Add("direction", &DriverPerent::direction);
  }

  Vector2 Direction() const { return direction; }
  bool IsMoving() const { return isMoving; }
  bool IsGround() const { return isGround; }
  ::Ball* Ball() const;
  // The ball is aboard, the raft is free and the player holds a direction.
  bool IsActivePerent() const;

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

 private:
  bool isMoving = false;
  bool isGround = false;
  int bounds = 0;  // "Bound" contacts now touching
};

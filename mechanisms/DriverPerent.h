#pragma once
// A raft that the ball drives: while the ball rides it and the player holds a direction, the
// raft (its root `perent`, carrying the ball) moves along its own fixed `direction`, until
// it runs against something tagged "Bound" (the far bank).
//
// A raft whose root is a dynamic body floats: it is driven by velocity along `direction`
// only, so the water keeps its height and it bobs and dips under the ball; not driven, it
// lies moored (no drift along its way from the ball rolling aboard). Any other root is moved
// by position.
#include "ball/ICarrier.h"
#include "core/EventDispatcher.h"
#include "core/EventStruct.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "mechanisms/VehicleHome.h"

class Ball;
class Rigidbody2D;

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
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

 private:
  // The ball revived at a checkpoint finds the raft moored where it started.
  void BackHome(const EventStruct::ReLife& record);
  // The dynamic body of a floating raft's root, or null.
  Rigidbody2D* FloatingBody() const;
  // Sets the body's speed along the raft's way, keeping the rest (the water's push).
  void DriveAlong(Rigidbody2D* body, float speedAlong) const;

  bool isMoving = false;
  bool isGround = false;
  int bounds = 0;  // "Bound" contacts now touching
  VehicleHome home;
  EventConnection reLife;
};

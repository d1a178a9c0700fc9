#pragma once
// A car on a velocity mover, driven by a switch: on drives it forward; off drives it back
// with `CanMoveBack`, else stops it. It feels ahead with short rays from its front point and
// slows to a quarter of its speed before anything in `layer`, so it nudges up to a wall
// instead of slamming the ball off.
#include "core/EventDispatcher.h"
#include "core/EventStruct.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "mechanisms/IOnOffSwitch.h"
#include "mechanisms/VehicleHome.h"

class MoveVelocity;

class CarNormal : public Component, public IOnOffSwitch {
  RQ_COMPONENT(CarNormal)

 public:
  static constexpr float kSenseDistance = 0.8f;
  static constexpr float kSlowFactor = 0.25f;

  Ref<MoveVelocity> moveVelocity;  // default: the one on the same object
  bool CanMoveBack = false;
  Ref<GameObject> left;   // sensor point at the back (front when driving left)
  Ref<GameObject> right;  // sensor point at the front (driving right)
  int layer = -1;         // layer mask of what it slows for

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("moveVelocity", &CarNormal::moveVelocity);
    f.Add("CanMoveBack", &CarNormal::CanMoveBack);
    f.Add("left", &CarNormal::left);
    f.Add("right", &CarNormal::right);
    f.Add("layer", &CarNormal::layer);
  }

  void OnOff(bool On) override;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // The ball revived at a checkpoint finds the car stopped where it started.
  void BackHome(const EventStruct::ReLife& record);

  // Something in `layer` within reach ahead of the front point.
  bool Blocked(bool toRight) const;

  VehicleHome home;
  EventConnection reLife;
};

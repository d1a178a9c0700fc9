#pragma once
// The plainest switched car: on drives its velocity mover forward, off drives it back the
// same way it came (a shuttle between two banks). It has no sensors; a car that must slow
// before a wall or stop dead is a `CarNormal`.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "mechanisms/IOnOffSwitch.h"

class MoveVelocity;

class CarSwitch : public Component, public IOnOffSwitch {
  RQ_COMPONENT(CarSwitch)

 public:
  Ref<MoveVelocity> move;  // default: the one on the same object

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("move", &CarSwitch::move);
  }

  void Awake() override;
  void OnOff(bool On) override;
};

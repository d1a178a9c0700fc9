#pragma once
// A laser as a switch device: switching it on puts the beam out, switching it off lights it
// again (a pressure plate that holds a laser dark while the ball stands on it).
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "mechanisms/IOnOffSwitch.h"

class Laser;

class LaserItem : public Component, public IOnOffSwitch {
  RQ_COMPONENT(LaserItem)

 public:
  // The laser it drives (default: the laser on this object).
  Ref<Laser> laser;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("laser", &LaserItem::laser);
  }

  void Awake() override;
  void OnOff(bool On) override;
};

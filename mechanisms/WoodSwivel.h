#pragma once
// A swivel that a switch sets turning (on) or stops (off) through its rotator.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "mechanisms/IOnOffSwitch.h"

class AutoRotation;

class WoodSwivel : public Component, public IOnOffSwitch {
  RQ_COMPONENT(WoodSwivel)

 public:
  Ref<AutoRotation> autoRatation;  // default: the rotator on the same object

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("autoRatation", &WoodSwivel::autoRatation);
  }

  void Awake() override;
  void OnOff(bool On) override;
};

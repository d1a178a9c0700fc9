#pragma once
// A combination lock. It sits in the device lists of the switches that make up its code, so
// every time one of them is turned on or off it checks the whole code and turns its own
// devices on when every entry is right, off otherwise. A lock with no code is always open.
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "mechanisms/IOnOffSwitch.h"
#include "mechanisms/SwitchCode.h"

class ComboSwitch : public Component, public IOnOffSwitch {
  RQ_COMPONENT(ComboSwitch)

 public:
  std::vector<SwitchCode> lstSwitchCode;
  // Devices opened by the right combination.
  std::vector<Ref<GameObject>> lstObj;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("lstSwitchCode", &ComboSwitch::lstSwitchCode);
    f.Add("lstObj", &ComboSwitch::lstObj);
  }

  bool Correct() const;
  // The argument is not used: the code decides.
  void OnOff(bool On) override;
};

#pragma once
// One entry of a combination lock's code: the switch on `switchBase` (on that object or the
// first one below it) must stand at `status`.
#include "engine/content/ComponentType.h"

struct SwitchCode {
  Ref<GameObject> switchBase;
  bool status = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("switchBase", &SwitchCode::switchBase);
    f.Add("status", &SwitchCode::status);
  }

  // True when the switch stands as required, and when there is no switch to ask.
  bool Correct() const;
};

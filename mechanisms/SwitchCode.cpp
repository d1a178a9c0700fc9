/*
 * Compares the switch's current status with the required one at each call, keeping no result.
 */
#include "mechanisms/SwitchCode.h"

#include "mechanisms/SwitchBase.h"

bool SwitchCode::Correct() const {
  const GameObject* holder = switchBase.Get();
  const SwitchBase* s = holder ? holder->GetComponentInChildren<SwitchBase>(true) : nullptr;
  return !s || s->Status() == status;
}

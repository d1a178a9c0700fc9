/*
 * Checks the whole code again on each signal and forwards the result to the listed devices,
 * skipping itself so that a self-reference in the list does not recurse.
 */
#include "mechanisms/ComboSwitch.h"

#include "engine/core/GameObject.h"

RQ_REGISTER_COMPONENT(ComboSwitch)

bool ComboSwitch::Correct() const {
  for (const SwitchCode& code : lstSwitchCode)
    if (!code.Correct()) return false;
  return true;
}

void ComboSwitch::OnOff(bool On) {
  const bool open = Correct();
  for (const Ref<GameObject>& ref : lstObj)
    if (GameObject* object = ref.Get())
      if (IOnOffSwitch* device = object->GetComponent<IOnOffSwitch>(); device && device != this) device->OnOff(open);
}

#include "mechanisms/SwitchBase.h"

#include "mechanisms/IOnOffSwitch.h"

RQ_REGISTER_COMPONENT(SwitchBase)

void SwitchBase::TurnOn(bool On) { StartCoroutine(Drive(On)); }

Routine SwitchBase::Drive(bool On) {
  // By index: a device's reaction may not change the list, but the routine must not hold an
  // iterator across its waits all the same.
  for (size_t i = 0; i < lstObj.size(); ++i) {
    GameObject* object = lstObj[i].Get();
    if (!object) continue;
    IOnOffSwitch* device = object->GetComponent<IOnOffSwitch>();
    if (!device) continue;
    device->OnOff(On);
    co_await WaitSeconds(timeDelay);
  }
}

void SwitchBase::OnTriggerEnter2D(Collider2D* other) {
  status = true;
  TurnOn(true);
}

void SwitchBase::OnTriggerExit2D(Collider2D* other) {
  status = false;
  TurnOn(false);
}

#pragma once
// A switch of the on/off family: turned on or off, it drives its device objects one after
// the other, `timeDelay` seconds of game time apart. Each device is the first component on
// its object that implements IOnOffSwitch; empty entries and objects without one are passed
// over.
//
// A plain SwitchBase is a pressure switch: on while anything is in its trigger, off when
// anything leaves it. A driving routine that is still running is never stopped, so a quick
// press and release runs the on- and the off-routine side by side, each device getting its
// "on" and then its "off".
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class SwitchBase : public Component {
  RQ_COMPONENT(SwitchBase)

 public:
  // Device objects, in driving order.
  std::vector<Ref<GameObject>> lstObj;
  // Seconds of game time between two devices (0: one device per frame).
  float timeDelay = 0.f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("lstObj", &SwitchBase::lstObj);
    f.Add("timeDelay", &SwitchBase::timeDelay);
  }

  bool Status() const { return status; }

  // Starts driving every device with `On`.
  virtual void TurnOn(bool On);

  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

 protected:
  bool status = false;

 private:
  Routine Drive(bool On);
};

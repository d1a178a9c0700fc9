#pragma once
// A device that slides a part to an end point when switched on and, if `MoveBack`, back to
// where it started when switched off, at `speed` units per second. Switched on again while
// still sliding, the part stops where it is.
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "mechanisms/DeviceSound.h"
#include "mechanisms/IOnOffSwitch.h"

class MovePointSwitch : public Component, public IOnOffSwitch {
  RQ_COMPONENT(MovePointSwitch)

 public:
  // Marks the end position, in the moved part's parent's space.
  Ref<Transform> endPoint;
  Ref<Transform> movedPart;
  float speed = 2.f;
  bool MoveBack = true;
  std::string soundMove;
  bool status = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("endPoint", &MovePointSwitch::endPoint);
    f.Add("movedPart", &MovePointSwitch::movedPart);
    f.Add("speed", &MovePointSwitch::speed);
    f.Add("MoveBack", &MovePointSwitch::MoveBack);
    f.Add("soundMove", &MovePointSwitch::soundMove);
  }

  bool IsMoving() const { return tween.IsActive(); }
  void OnOff(bool On) override;
  void OnDisable() override;

 private:
  void Slide(Vector3 to);

  TweenHandle tween;
  DeviceSound audioRecycle;
};

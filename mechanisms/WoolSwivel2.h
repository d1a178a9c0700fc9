#pragma once
// A swivel that a switch turns to a set angle in half a second, and, with `moveBack`, back
// to straight when switched off. Each turn plays its sound once.
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "mechanisms/IOnOffSwitch.h"
#include "mechanisms/TweenEnumNames.h"

class AudioRecycle;

class WoolSwivel2 : public Component, public IOnOffSwitch {
  RQ_COMPONENT(WoolSwivel2)

 public:
  static constexpr float kTurnSeconds = 0.5f;

  Vector3 endPoint;  // local angles when on
  RotateMode mode = RotateMode::Fast;
  std::string soundMove;
  bool moveBack = true;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("endPoint", &WoolSwivel2::endPoint);
    f.Add("mode", &WoolSwivel2::mode);
    f.Add("soundMove", &WoolSwivel2::soundMove);
    f.Add("moveBack", &WoolSwivel2::moveBack);
  }

  bool StatusOn() const { return statusOn; }

  void OnOff(bool On) override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Turn(Vector3 angles);

  bool statusOn = false;
  Ref<AudioRecycle> audioRecycle;
  TweenHandle tween;
};

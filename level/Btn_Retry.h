#pragma once
// The lose screen's retry button: for its first seconds a dark overlay drains off it, so a
// hasty tap right after losing does not start another run.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class Image;

class Btn_Retry : public Component {
  RQ_COMPONENT(Btn_Retry)

 public:
  static constexpr float kDrainSeconds = 5.f;

  // A filled image laid over the button.
  Ref<Image> objDisable;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("objDisable", &Btn_Retry::objDisable);
  }

  void RunCountDownt();

  void OnDisable() override;

 private:
  TweenHandle tween;
};

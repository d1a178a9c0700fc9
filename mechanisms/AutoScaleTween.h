#pragma once
// Pulses its object's scale to `target` and back, 0.2 s each way, for as long as it is
// enabled (a glowing pickup, a throbbing button).
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class AutoScaleTween : public Component {
  RQ_COMPONENT(AutoScaleTween)

 public:
  static constexpr float kHalfPulseSeconds = 0.2f;

  Vector3 target{1.2f, 1.2f, 1.f};

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("target", &AutoScaleTween::target);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  TweenHandle tween;
};

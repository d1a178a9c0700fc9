#pragma once
// A pressure button that drives platforms: pressed, it sends each platform toward its other
// end; released by the last collider on it, it sends them back. While another switch holds
// its platforms it ignores everything, its own button and click included.
#include "engine/tween/TweenHandle.h"
#include "mechanisms/Switch.h"

class SwitchButton : public Switch {
  RQ_COMPONENT(SwitchButton)

 public:
  static constexpr float kButtonDown = -0.2f;
  static constexpr float kButtonSeconds = 0.1f;

  Ref<Transform> buttonTrans;

  template <class F>
  static void DeclareFields(F& f) {
    Switch::DeclareFields(f);
    f.Add("buttonTrans", &SwitchButton::buttonTrans);
  }

  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

 private:
  void MoveButton(float height);
  TweenHandle tween;
};

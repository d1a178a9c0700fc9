#pragma once
// An on-screen control with separate press, hold and release actions (left, right and jump
// on the level HUD). The hold action runs in the fixed step, not per frame, so holding a
// direction pushes the ball at the physics rate whatever the frame rate is.
//
// The button's own press handling (tint, press scale, several fingers) runs first; the
// control is held from the first finger down to the last finger up, and a control that is
// hidden while held is let go. Replays and tests that act as the player without a pointer
// call PressDown / PressUp.
#include <functional>

#include "engine/content/ComponentType.h"
#include "engine/ui/Button.h"

class ButtonKey : public Button {
  RQ_COMPONENT(ButtonKey)
 public:
  using Action = std::function<void()>;

  Action ActionDown;
  Action ActionUp;
  Action ActionHold;
  bool isHold = false;  // the control is held

  template <class F>
  static void DeclareFields(F& f) {
    Button::DeclareFields(f);
  }

  // Any of the three may be empty.
  void SetAction(Action actionDown, Action actionUp, Action actionHold);

  void PressDown();
  void PressUp();

  void Awake() override;
  void FixedUpdate() override;
};

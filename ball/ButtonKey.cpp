#include "ball/ButtonKey.h"

#include <utility>

void ButtonKey::SetAction(Action actionDown, Action actionUp, Action actionHold) {
  ActionDown = std::move(actionDown);
  ActionUp = std::move(actionUp);
  ActionHold = std::move(actionHold);
}

void ButtonKey::Awake() {
  Button::Awake();
  // The button reports the first finger down and the last finger up; a second finger on
  // a held control is not a second press.
  onDown.AddListener([this] { PressDown(); });
  onUp.AddListener([this] { PressUp(); });
}

void ButtonKey::PressDown() {
  isHold = true;
  if (ActionDown) ActionDown();
}

void ButtonKey::PressUp() {
  isHold = false;
  if (ActionUp) ActionUp();
}

void ButtonKey::FixedUpdate() {
  if (isHold && ActionHold) ActionHold();
}

RQ_REGISTER_COMPONENT(ButtonKey)

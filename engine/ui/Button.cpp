#include "engine/ui/Button.h"

RQ_REGISTER_COMPONENT(Button)

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& e) {
  const bool wasHeld = IsPressed();
  Selectable::OnPointerDown(e);
  if (!wasHeld && IsPressed()) onDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
  const bool held = IsPressedBy(e.pointerId);
  Selectable::OnPointerUp(e);
  if (held && !IsPressed()) onUp.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.eligibleForClick) Press();
}

void Button::OnDisable() {
  // A held button that is hidden is let go: its hold must not outlive it. (Not while it is
  // being destroyed: its owners may be half gone by then.)
  const bool held = IsPressed();
  Selectable::OnDisable();
  if (held && !gameObject()->IsDestroyRequested()) onUp.Invoke();
}

/*
 * Keeps the graphic's active state in step with isOn; clicks go through SetIsOn, which shows the
 * new state before telling listeners, and tells them only of a real change.
 */
#include "engine/ui/Toggle.h"

RQ_REGISTER_COMPONENT(Toggle)

void Toggle::Awake() {
  Selectable::Awake();
  ShowState();
}

void Toggle::ShowState() {
  if (GameObject* g = graphic.Get()) g->SetActive(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowState();
}

void Toggle::SetIsOn(bool on) {
  const bool changed = on != isOn;
  SetIsOnWithoutNotify(on);
  if (changed) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (!e.eligibleForClick || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

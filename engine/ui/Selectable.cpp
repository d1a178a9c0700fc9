/*
 * Keeps two lists of pointer ids, those pressing and those hovering, which the event handlers edit
 * and the tint, scale and press queries read.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::EffectiveInteractable(gameObject());
}

bool Selectable::IsPressedBy(int pointerId) const {
  return std::find(pressing.begin(), pressing.end(), pointerId) != pressing.end();
}

Color Selectable::CurrentTint() const {
  // The order decides: a disabled widget shows as disabled even while held.
  if (!IsInteractable()) return disabledColor;
  if (IsPressed()) return pressedColor;
  if (IsHighlighted()) return highlightedColor;
  return normalColor;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  if (Graphic* g = targetGraphic.Get()) g->SetTintSource(this);
}

void Selectable::OnDisable() {
  // A release or exit may not arrive while disabled; a stale id would leave the widget pressed
  // when enabled again.
  pressing.clear();
  hovering.clear();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (!IsPressedBy(e.pointerId)) pressing.push_back(e.pointerId);
}

// No interactable check here, so a press taken earlier can still end.
void Selectable::OnPointerUp(PointerEventData& e) { std::erase(pressing, e.pointerId); }

void Selectable::OnPointerEnter(PointerEventData& e) {
  if (std::find(hovering.begin(), hovering.end(), e.pointerId) == hovering.end()) hovering.push_back(e.pointerId);
}

void Selectable::OnPointerExit(PointerEventData& e) { std::erase(hovering, e.pointerId); }

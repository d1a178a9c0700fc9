/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * presses and drags become a normalised position, then a value; SetValue clamps it, redraws
 * through UpdateVisuals and notifies listeners only when the value changed.
 */
#include "engine/ui/Slider.h"

#include <cmath>

RQ_REGISTER_COMPONENT(Slider)

void Slider::Awake() {
  Selectable::Awake();
  value = Clamped(value);
  UpdateVisuals();
}

float Slider::Clamped(float v) const {
  // minValue may be larger than maxValue; sorting them gives Clamp a proper range.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.f : Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n))); }

void Slider::SetValueWithoutNotify(float v) {
  value = Clamped(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float before = value;
  SetValueWithoutNotify(v);
  if (value != before) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  // At n = 0.25, RightToLeft fills from 0.75 to 1 and puts the handle at 0.75; the anchors on the
  // other axis are left alone.
  const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
  const auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo = fill->anchorMin, hi = fill->anchorMax;
    set(lo, reverse ? 1.f - n : 0.f);
    set(hi, reverse ? 1.f : n);
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo = handle->anchorMin, hi = handle->anchorMax;
    const float at = reverse ? 1.f - n : n;
    set(lo, at);
    set(hi, at);
    handle->SetAnchors(lo, hi);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  const RectTransform::Frame f = RectTransform::FrameOf(transform());
  const std::optional<Vector2> local = f.ScreenToLocal(screen);
  if (!local) return;
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  // Local units start at the pivot: with width 200 and a centred pivot, rect.x is -100, and local
  // x 50 gives 0.75.
  float n = vertical ? (f.rect.height > 0.f ? (local->y - f.rect.y) / f.rect.height : 0.f)
                     : (f.rect.width > 0.f ? (local->x - f.rect.x) / f.rect.width : 0.f);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1.f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // The base call records the press only if the widget takes it, so a refused press changes
  // nothing; nor does a key press.
  if (IsPressedBy(e.pointerId) && !e.fromKey) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsPressedBy(e.pointerId)) SetFromPointer(e.position);
}

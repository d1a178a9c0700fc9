/*
 * Moves a slider to either end, tweened or at once, killing the running tween first so it cannot
 * overwrite the newer state.
 */
#include "ui/SliderSetting.h"

#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(SliderSetting)

void SliderSetting::SetLook(bool active) {
  if (DisplayObjects* look = bgNote.Get()) look->Active({active ? 1 : 0});
}

bool SliderSetting::IsOn() const {
  const Slider* s = slider.Get();
  // Exactly halfway counts as on; a missing slider reads as off.
  return s && s->normalizedValue() >= 0.5f;
}

void SliderSetting::Show(bool active) {
  tween.Kill();
  SetLook(active);
  Slider* s = slider.Get();
  if (!s) return;
  Ref<Slider> target = slider;
  tween = Tween::To([target] { return target ? target->normalizedValue() : 0.f; },
                    [target](float v) {
                      // Maps the tween's 0 to 1 onto the slider's range: from 2 to 10, 0.25 gives
                      // 4.
                      if (Slider* t = target.Get()) t->SetValueWithoutNotify(t->minValue + v * (t->maxValue - t->minValue));
                    },
                    active ? 1.f : 0.f, kShowSeconds);
}

void SliderSetting::ShowDefaul(bool active) {
  tween.Kill();
  SetLook(active);
  if (Slider* s = slider.Get()) s->SetValueWithoutNotify(active ? s->maxValue : s->minValue);
}

void SliderSetting::OnPointerUp(PointerEventData&) {
  const bool on = IsOn();
  ShowDefaul(on);
  // Called last, so the callback finds the knob already snapped.
  if (callback) callback(on);
}

#pragma once
// An on/off switch drawn as a slider (music, sound and vibration on the settings and pause
// pages). The player drags the knob; letting go snaps it to on past the middle and to off
// short of it, and the callback hears the result every time, even when nothing changed.
#include <functional>

#include "core/DisplayObjects.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Slider.h"

class SliderSetting : public Component, public IPointerUpHandler {
  RQ_COMPONENT(SliderSetting)

 public:
  static constexpr float kShowSeconds = 0.1f;

  Ref<Slider> slider;
  // Entry 0: the off look; entry 1: the on look.
  Ref<DisplayObjects> bgNote;
  std::function<void(bool)> callback;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("slider", &SliderSetting::slider);
    f.Add("bgNote", &SliderSetting::bgNote);
  }

  void Init(std::function<void(bool)> onChange) { callback = std::move(onChange); }
  // Moves the knob to on or off in kShowSeconds.
  void Show(bool active);
  // Puts the knob at on or off at once.
  void ShowDefaul(bool active);
  void OnPointerUp(PointerEventData& eventData) override;
  // Where the knob stands now.
  bool IsOn() const;

  void OnDisable() override { tween.Kill(); }

 private:
  void SetLook(bool active);
  TweenHandle tween;
};

#pragma once
// A value between minValue and maxValue set by pressing or dragging along the widget's
// rectangle. fillRect (a child stretched from the start) and handleRect (a child placed at
// the value) show it. onValueChanged tells every change made by the player or by SetValue.
#include "engine/content/ComponentType.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
RQ_ENUM_NAMES(SliderDirection, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3})

class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
  RQ_COMPONENT(Slider)
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  float value = 0.f;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  template <class F>
  static void DeclareFields(F& f) {
    Selectable::DeclareFields(f);
    f.Add("minValue", &Slider::minValue);
    f.Add("maxValue", &Slider::maxValue);
    f.Add("wholeNumbers", &Slider::wholeNumbers);
    f.Add("value", &Slider::value);
    f.Add("direction", &Slider::direction);
    f.Add("fillRect", &Slider::fillRect);
    f.Add("handleRect", &Slider::handleRect);
  }

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override {}
  void OnDrag(PointerEventData& eventData) override;
  void Awake() override;

 private:
  float Clamped(float v) const;
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);
};

#pragma once
// Base of the widgets the player presses (Button, Toggle, Slider, InputField): whether
// it takes presses, which pointers hold it, and the press feedback — its target graphic
// is tinted (normal, highlighted under the mouse, pressed, disabled) and the widget is
// drawn slightly smaller while held.
//
// Every pointer is tracked on its own, so a widget held by one finger stays held while
// another finger presses elsewhere. A widget that stops being interactable while held
// still gets its release.
#include <vector>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // default: the graphic on the widget's own object
  Color normalColor{1.f, 1.f, 1.f, 1.f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.94f;  // drawn size while held (1: no change)

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("interactable", &Selectable::interactable);
    f.Add("targetGraphic", &Selectable::targetGraphic);
    f.Add("normalColor", &Selectable::normalColor);
    f.Add("highlightedColor", &Selectable::highlightedColor);
    f.Add("pressedColor", &Selectable::pressedColor);
    f.Add("disabledColor", &Selectable::disabledColor);
    f.Add("pressedScale", &Selectable::pressedScale);
  }

  // Its own switch and every canvas group above it.
  bool IsInteractable() const;
  void SetInteractable(bool on) { interactable = on; }
  bool IsPressed() const { return !pressing.empty(); }
  bool IsPressedBy(int pointerId) const;
  bool IsHighlighted() const { return !hovering.empty(); }
  Color CurrentTint() const;
  // The scale the UI system draws the widget at right now.
  float DrawScale() const { return IsPressed() && IsInteractable() ? pressedScale : 1.f; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

  void Awake() override;
  void OnDisable() override;

 protected:
  // True when this pointer's press was taken (the widget was interactable then).
  bool WasPressedBy(int pointerId) const { return IsPressedBy(pointerId); }
  std::vector<int> pressing;
  std::vector<int> hovering;
};

#pragma once
// A push button. onDown when it becomes held (the first pointer on it), onUp when the
// last pointer holding it lets go (wherever that pointer is by then), onClick when a
// press is released over the button without a drag taking it over. Hold controls use
// onDown and onUp; page buttons use onClick.
//
//   button->onClick.AddListener([this] { Close(); });
//
// Derived widgets may override the pointer handlers; call the Button's first.
#include "engine/content/ComponentType.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class Button : public Selectable, public IPointerClickHandler {
  RQ_COMPONENT(Button)
 public:
  UIEvent<> onClick;
  UIEvent<> onDown;
  UIEvent<> onUp;

  template <class F>
  static void DeclareFields(F& f) {
    Selectable::DeclareFields(f);
  }

  // What a click does, for code that acts as the player.
  void Press();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnDisable() override;
};

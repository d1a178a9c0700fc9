#pragma once
// An on/off switch: each click flips isOn, shows or hides its `graphic` (the tick) and
// tells onValueChanged.
#include "engine/content/ComponentType.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class Toggle : public Selectable, public IPointerClickHandler {
  RQ_COMPONENT(Toggle)
 public:
  bool isOn = false;
  Ref<GameObject> graphic;
  UIEvent<bool> onValueChanged;

  template <class F>
  static void DeclareFields(F& f) {
    Selectable::DeclareFields(f);
    f.Add("isOn", &Toggle::isOn);
    f.Add("graphic", &Toggle::graphic);
  }

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& eventData) override;
  void Awake() override;

 private:
  void ShowState();
};

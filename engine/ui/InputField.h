#pragma once
// A one-line text box. A click gives it the keyboard (the platform's text input starts);
// typed text is appended, Backspace removes the last character, Enter or a press anywhere
// else ends the edit. Typed text is shown as written: markup in it is never interpreted.
// While a field has the keyboard, keys bound to on-screen controls do nothing.
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

class InputField : public Selectable, public IPointerClickHandler {
  RQ_COMPONENT(InputField)
 public:
  std::string text;
  int characterLimit = 0;  // in characters; 0 for none
  Ref<Text> textComponent;  // shows the text
  Ref<Text> placeholder;  // shown while the text is empty
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  template <class F>
  static void DeclareFields(F& f) {
    Selectable::DeclareFields(f);
    f.Add("text", &InputField::text);
    f.Add("characterLimit", &InputField::characterLimit);
    f.Add("textComponent", &InputField::textComponent);
    f.Add("placeholder", &InputField::placeholder);
  }

  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  bool IsFocused() const { return focused; }
  void ActivateInputField();
  void DeactivateInputField();

  // Editing, from the UI system while focused.
  void AppendText(std::string_view utf8);
  void Backspace();

  void OnPointerClick(PointerEventData& eventData) override;
  void Awake() override;
  void OnDisable() override;

 private:
  void Show();
  bool focused = false;
};

/*
 * Holds an editable line of UTF-8 text; whatever its methods set is filtered, cut to the limit and
 * shown again. AppendText and Backspace build a whole new string and pass it to SetText.
 * Activation registers the field with the UI system, and ending the edit releases that focus and
 * reports the text.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/text/Utf8.h"
#include "engine/ui/UISystem.h"

RQ_REGISTER_COMPONENT(InputField)

namespace {

// Only printable characters: control characters and broken sequences from the keyboard
// or the clipboard are dropped.
std::string Printable(std::string_view utf8) {
  std::string out;
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t c = Utf8::Next(utf8, pos);
    if (c < 0x20 || c == 0x7F || c == Utf8::kReplacement) continue;
    Utf8::Append(out, c);
  }
  return out;
}

// Counts code points rather than bytes, so the cut does not split a multi-byte character.
std::string Limited(std::string s, int limit) {
  if (limit <= 0) return s;
  size_t pos = 0;
  for (int n = 0; n < limit && pos < s.size(); ++n) Utf8::Next(s, pos);
  s.resize(pos);
  return s;
}

}  // namespace

void InputField::Awake() {
  Selectable::Awake();
  // Text filled in from content has not passed through SetText, so it gets the same filtering
  // here, without an event.
  text = Limited(Printable(text), characterLimit);
  Show();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused) {
    focused = false;
    if (!gameObject()->IsDestroyRequested()) {
      if (UISystem* ui = World::Get().FindSystem<UISystem>()) ui->ClearFocus(this);
      onEndEdit.Invoke(text);
    }
  }
}

void InputField::Show() {
  if (Text* t = textComponent.Get()) {
    t->richText = false;
    // The bar marking the focus goes only into the shown copy, so listeners do not receive it.
    t->text = focused ? text + "|" : text;
  }
  if (Text* p = placeholder.Get()) p->gameObject()->SetActive(text.empty() && !focused);
}

void InputField::SetTextWithoutNotify(std::string value) {
  text = Limited(Printable(value), characterLimit);
  Show();
}

void InputField::SetText(std::string value) {
  const std::string before = text;
  SetTextWithoutNotify(std::move(value));
  // Compared after filtering and cutting, so typing into a full field raises no event.
  if (text != before) onValueChanged.Invoke(text);
}

void InputField::AppendText(std::string_view utf8) { SetText(text + std::string(utf8)); }

void InputField::Backspace() {
  if (text.empty()) return;
  std::string shorter = text;
  shorter.resize(Utf8::PreviousBoundary(shorter, shorter.size()));
  SetText(std::move(shorter));
}

void InputField::ActivateInputField() {
  if (focused || !isActiveAndEnabled() || !IsInteractable()) return;
  World::Get().System<UISystem>().SetFocus(this);
  focused = true;
  Show();
}

void InputField::DeactivateInputField() {
  if (!focused) return;
  // Cleared first, so a nested call returns at the check above instead of ending the edit twice.
  focused = false;
  if (UISystem* ui = World::Get().FindSystem<UISystem>()) ui->ClearFocus(this);
  Show();
  onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.eligibleForClick) ActivateInputField();
}

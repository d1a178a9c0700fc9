#pragma once
// Marks a button as what a desktop key means on its page: "Back" (Esc, a game pad's B or
// Start) closes the page or pauses the level; "Default" (Enter, Space, a game pad's A) is the
// page's main answer (resume, start, claim, next). When several pages are open, the key goes
// to the marked button drawn on top that a press at its centre would reach, so a covered
// page underneath never hears it.
//
// Content: { "type": "KeyShortcut", "role": "Back" } next to the button's Button.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

enum class KeyRole { Back, Default };

RQ_ENUM_NAMES(KeyRole, {"Back", 0}, {"Default", 1})

class KeyShortcut : public Component {
  RQ_COMPONENT(KeyShortcut)

 public:
  KeyRole role = KeyRole::Back;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("role", &KeyShortcut::role);
  }
};

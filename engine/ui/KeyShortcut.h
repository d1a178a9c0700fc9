#pragma once
// Marks a button as what a desktop key means on its page: "back" (Esc, a game pad's B or
// Start) closes the page or pauses the level; "default" (Enter, Space, a game pad's A) is the
// page's main answer (resume, start, claim, next). One button may be both. When several
// pages are open, the key goes to the marked button drawn on top that a press at its centre
// would reach, so a covered page underneath never hears it.
//
// Content: { "type": "KeyShortcut", "back": true } next to the button's Button; also
// "default": true.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

enum class KeyRole { Back, Default };

class KeyShortcut : public Component {
  RQ_COMPONENT(KeyShortcut)

 public:
  bool back = false;
  bool isDefault = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("back", &KeyShortcut::back);
    f.Add("default", &KeyShortcut::isDefault);
  }

  bool Has(KeyRole role) const { return role == KeyRole::Back ? back : isDefault; }
  void Set(KeyRole role) { (role == KeyRole::Back ? back : isDefault) = true; }
};

#pragma once
// Base of every page of the interface (the home page, the meta pages, the level HUD and
// the pause page). A page is an object that is shown and hidden, never destroyed while its
// scene lives; the page registry (UIManager) creates the meta pages from their templates.
//
// Init runs once, when the page's object first becomes active (its creation step), so a
// page set up from a hidden template is set up right before its first Show. A page that
// overrides Awake calls PageBase::Awake first.
#include "engine/core/Component.h"

class PageBase : public Component {
 public:
  // One-time set-up of the page (bind buttons, make cells).
  virtual void Init() {}
  // Fills the page with what it shows now; called every time it is opened.
  virtual void Show() {}

  void Awake() override { Init(); }
};

/*
 * Declares a star that knows its position and its page but not the rating itself: the page decides
 * which stars are lit.
 */
#pragma once
// One star of the rating prompt; index 0 is the leftmost.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class RateUsPage;

class RateUsStar : public Component {
  RQ_COMPONENT(RateUsStar)

 public:
  // Set from content; the page compares these values to light the row, so they must rise from left
  // to right.
  int index = 0;
  Ref<Button> btn_Select;
  Ref<GameObject> bg_Active;
  // Not owned; OnSelect does nothing while it is null.
  RateUsPage* ratePage = nullptr;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("index", &RateUsStar::index);
    f.Add("btn_Select", &RateUsStar::btn_Select);
    f.Add("bg_Active", &RateUsStar::bg_Active);
  }

  void Init(RateUsPage* page);
  void OnSelect();
  void TurnOn(bool active);
  bool IsOn() const { return on; }
  int Index() const { return index; }

 private:
  bool on = false;
  bool bound = false;
};

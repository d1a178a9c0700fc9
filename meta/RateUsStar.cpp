/*
 * Passes a press on the star to its page and switches the lit image when the page says so.
 */
#include "meta/RateUsStar.h"

#include "meta/RateUsPage.h"

RQ_REGISTER_COMPONENT(RateUsStar)

void RateUsStar::Init(RateUsPage* page) {
  ratePage = page;
  TurnOn(false);
  // Init may be called again; a second listener would report each press twice.
  if (bound) return;
  bound = true;
  if (Button* b = btn_Select.Get()) b->onClick.AddListener([this] { OnSelect(); });
}

void RateUsStar::OnSelect() {
  if (ratePage) ratePage->OnSelect(this);
}

void RateUsStar::TurnOn(bool active) {
  on = active;
  if (GameObject* lit = bg_Active.Get()) lit->SetActive(active);
}

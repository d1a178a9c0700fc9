/*
 * Writes the translation of a term into a Text when the term is set, on enabling and whenever
 * Localization calls back.
 */
#include "engine/ui/LocalizedText.h"

RQ_REGISTER_COMPONENT(LocalizedText)

void LocalizedText::SetTerm(std::string value) {
  term = std::move(value);
  Refresh();
}

void LocalizedText::Refresh() {
  if (!target) target = GetComponent<Text>();
  Text* t = target.Get();
  if (!t || term.empty()) return;
  t->text = Localization::Get(term, parameters);
}

void LocalizedText::OnEnable() {
  // Zero means not subscribed, so enabling twice adds no second subscription.
  if (subscription == 0) subscription = Localization::Subscribe(this, [this] { Refresh(); });
  Refresh();
}

void LocalizedText::OnDisable() {
  Localization::Unsubscribe(subscription);
  subscription = 0;
}

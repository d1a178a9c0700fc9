/*
 * Labels one language button and handles its click: the page stores the choice and redraws the
 * frames, then Localization switches the language.
 */
#include "meta/LanguageView.h"

#include "data/SettingSave.h"
#include "engine/i18n/Localization.h"
#include "meta/LanguagePage.h"

RQ_REGISTER_COMPONENT(LanguageView)

void LanguageView::Init(LanguagePage* owner) {
  // Read before page is assigned, so a repeated Init adds no second click listener.
  const bool first = page == nullptr;
  page = owner;
  if (Text* label = txt_Language.Get())
    if (const char* name = LanguageName(language)) label->SetText(name);
  if (first)
    if (Button* b = btnCur.Get()) b->onClick.AddListener([this] { OnClickButton(); });
}

void LanguageView::Show() {
  const ::SettingSave* settings = LanguagePage::settingSave();
  if (GameObject* frame = border.Get()) frame->SetActive(settings && settings->Language == language);
}

void LanguageView::OnClickButton() {
  if (page) page->SetUpCurLanguage(this);
  if (const char* name = LanguageName(language)) Localization::SetLanguage(name);
}

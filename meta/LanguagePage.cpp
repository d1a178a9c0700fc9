/*
 * Lists the languages, stores the chosen one in the player's settings and moves the lit frame. A
 * click arrives from LanguageView through SetUpCurLanguage, and curLanguage remembers which view
 * to redraw when the choice moves on. Enabling the page shows the ad banner and disabling it hides
 * the banner.
 */
#include "meta/LanguagePage.h"

#include "ads/AdsBridge.h"
#include "data/DataManager.h"
#include "data/SettingSave.h"
#include "engine/core/GameObject.h"

RQ_REGISTER_COMPONENT(LanguagePage)

::SettingSave* LanguagePage::settingSave() {
  DataManager* data = DataManager::Instance();
  return data ? &data->PlayerData().SettingSave : nullptr;
}

void LanguagePage::Init() {
  IsRender = false;
  if (Button* b = btn_Confirm.Get())
    b->onClick.AddListener([this] {
      if (FadeInAnim* fade = fadeInAnim.Get())
        fade->FadeOut();
      else
        gameObject()->SetActive(false);
    });
}

void LanguagePage::Show() {
  // The views are initialised on the first showing; later ones just redraw them.
  if (!IsRender) {
    for (const Ref<LanguageView>& view : lstLangView)
      if (LanguageView* v = view.Get()) v->Init(this);
    IsRender = true;
  }
  const ::SettingSave* settings = settingSave();
  curLanguage = nullptr;
  for (const Ref<LanguageView>& view : lstLangView) {
    LanguageView* v = view.Get();
    if (!v) continue;
    if (settings && v->Language() == settings->Language) curLanguage = v;
    v->Show();
  }
}

void LanguagePage::SetUpCurLanguage(LanguageView* languageView) {
  if (!languageView) return;
  // Saved before the views are redrawn, because each reads the saved language to decide its frame;
  // the other order would leave the old one lit.
  if (::SettingSave* settings = settingSave()) settings->Language = languageView->Language();
  if (curLanguage && curLanguage->Language() == languageView->Language()) return;
  LanguageView* previous = curLanguage;
  curLanguage = languageView;
  if (previous) previous->Show();
  languageView->Show();
}

void LanguagePage::OnEnable() { AdsBridge::showBanner(); }
void LanguagePage::OnDisable() { AdsBridge::HideBanner(); }

#pragma once
// The language page: one button per language; choosing one stores it and switches every
// text of the interface at once. Opened from the settings page and the pause page.
#include <vector>

#include "core/FadeInAnim.h"
#include "core/PageBase.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "meta/LanguageView.h"

class SettingSave;

class LanguagePage : public PageBase {
  RQ_COMPONENT(LanguagePage)

 public:
  std::vector<Ref<LanguageView>> lstLangView;
  Ref<Button> btn_Confirm;
  Ref<FadeInAnim> fadeInAnim;
  LanguageView* curLanguage = nullptr;
  bool IsRender = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("lstLangView", &LanguagePage::lstLangView);
    f.Add("btn_Confirm", &LanguagePage::btn_Confirm);
    f.Add("fadeInAnim", &LanguagePage::fadeInAnim);
  }

  void Init() override;
  void Show() override;
  void SetUpCurLanguage(LanguageView* languageView);
  // The saved preferences, or nullptr without a player record.
  static ::SettingSave* settingSave();

  void OnEnable() override;
  void OnDisable() override;
};

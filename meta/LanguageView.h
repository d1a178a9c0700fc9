#pragma once
// One language button of the language page; its frame is lit while it is the saved language.
#include "data/Language.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class LanguagePage;

class LanguageView : public Component {
  RQ_COMPONENT(LanguageView)

 public:
  Ref<Button> btnCur;
  ::Language language = ::Language::ENGLISH;
  Ref<GameObject> border;
  Ref<Text> txt_Language;
  Ref<GameObject> disAble;
  LanguagePage* page = nullptr;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("btnCur", &LanguageView::btnCur);
    f.Add("language", &LanguageView::language);
    f.Add("border", &LanguageView::border);
    f.Add("txt_Language", &LanguageView::txt_Language);
    f.Add("disAble", &LanguageView::disAble);
  }

  void Init(LanguagePage* owner);
  // Redraws the frame from the saved language.
  void Show();
  void OnClickButton();
  ::Language Language() const { return language; }
};

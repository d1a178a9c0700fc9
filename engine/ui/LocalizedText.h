#pragma once
// Keeps a label in the current language: its text is the translation of `term`, filled
// again whenever the language changes. Placeholders ("{MAP_LEVEL}") go to `parameters`
// first, then to the global parameter callback.
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"

class LocalizedText : public Component {
  RQ_COMPONENT(LocalizedText)
 public:
  std::string term;
  Ref<Text> target;  // default: the Text on the same object
  Localization::ParameterCallback parameters;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("term", &LocalizedText::term);
    f.Add("target", &LocalizedText::target);
  }

  void SetTerm(std::string value);
  void Refresh();

  void OnEnable() override;
  void Start() override { Refresh(); }  // a Text added after this component
  void OnDisable() override;

 private:
  uint64_t subscription = 0;
};

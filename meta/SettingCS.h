#pragma once
// The settings page: music, sound and vibration switches, the language page, the rating
// prompt, the maker's social page and feedback by e-mail. Opened by the home page's
// settings button; the banner advert shows while it is open.
#include <string>
#include <string_view>

#include "core/FadeInAnim.h"
#include "core/PageBase.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "meta/LanguagePage.h"
#include "ui/SliderSetting.h"

class SettingSave;

class SettingCS : public PageBase {
  RQ_COMPONENT(SettingCS)

 public:
  static constexpr std::string_view kFeedbackBody = "Please tell us what we can improve in the game.";

  Ref<SliderSetting> sld_Music, sld_Sound, sld_Vibration;
  Ref<Button> btn_Close, btn_Language, btn_RateUs, btn_FollowUs, btn_Feedback;
  Ref<LanguagePage> languagePage;
  Ref<FadeInAnim> fadeInAnim;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("sld_Music", &SettingCS::sld_Music);
    f.Add("sld_Sound", &SettingCS::sld_Sound);
    f.Add("sld_Vibration", &SettingCS::sld_Vibration);
    f.Add("btn_Close", &SettingCS::btn_Close);
    f.Add("btn_Language", &SettingCS::btn_Language);
    f.Add("btn_RateUs", &SettingCS::btn_RateUs);
    f.Add("btn_FollowUs", &SettingCS::btn_FollowUs);
    f.Add("btn_Feedback", &SettingCS::btn_Feedback);
    f.Add("languagePage", &SettingCS::languagePage);
    f.Add("fadeInAnim", &SettingCS::fadeInAnim);
  }

  void Init() override;
  void Show() override;
  void SetUpMusic(bool On);
  void SetUpSound(bool On);
  void SetUpVibration(bool On);
  void FollowUs();
  void FeedBack();
  // The feedback e-mail's address: subject and body escaped, every blank as %20.
  static std::string FeedbackAddress(std::string_view supportEmail);
  // Form-escapes the text for an address, then writes every "+" (a blank) as %20.
  static std::string MyEscapeURL(std::string_view url);
  static bool checkPackageAppIsPresent(std::string_view package);
  ::SettingSave* settingSave() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void FadeOut();
};

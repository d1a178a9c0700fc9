/*
 * Connects the settings page's controls to the saved settings and to the platform. Init attaches
 * the callbacks once, and Show sets the switches from the saved values. Each switch writes its
 * value to the save if there is one; music and sound are also applied at once. The remaining
 * buttons close the page, open other pages or hand an address to the platform.
 */
#include "meta/SettingCS.h"

#include "ads/AdsBridge.h"
#include "core/EventDispatcher.h"
#include "core/EventStruct.h"
#include "core/LevelAudio.h"
#include "core/UIManager.h"
#include "data/DataManager.h"
#include "data/SettingSave.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "meta/LinkSettings.h"
#include "meta/RateUsPage.h"

RQ_REGISTER_COMPONENT(SettingCS)

::SettingSave* SettingCS::settingSave() const { return LanguagePage::settingSave(); }

// Closes through the fade when one is set, otherwise hides the object directly, so the page can be
// closed without the animation.
void SettingCS::FadeOut() {
  if (FadeInAnim* fade = fadeInAnim.Get())
    fade->FadeOut();
  else
    gameObject()->SetActive(false);
}

void SettingCS::Init() {
  if (SliderSetting* s = sld_Music.Get()) s->Init([this](bool on) { SetUpMusic(on); });
  if (SliderSetting* s = sld_Sound.Get()) s->Init([this](bool on) { SetUpSound(on); });
  if (SliderSetting* s = sld_Vibration.Get()) s->Init([this](bool on) { SetUpVibration(on); });
  if (Button* b = btn_Close.Get()) b->onClick.AddListener([this] { FadeOut(); });
  if (Button* b = btn_Language.Get())
    b->onClick.AddListener([this] {
      if (LanguagePage* page = languagePage.Get()) {
        page->gameObject()->SetActive(true);
        page->Show();
      }
    });
  if (Button* b = btn_RateUs.Get())
    b->onClick.AddListener([this] {
      FadeOut();
      if (UIManager* ui = UIManager::Instance())
        if (RateUsPage* rate = ui->GetPageByType<RateUsPage>()) rate->gameObject()->SetActive(true);
    });
  if (Button* b = btn_FollowUs.Get()) b->onClick.AddListener([this] { FollowUs(); });
  if (Button* b = btn_Feedback.Get()) b->onClick.AddListener([this] { FeedBack(); });
  if (LanguagePage* page = languagePage.Get()) page->gameObject()->SetActive(false);
}

void SettingCS::Show() {
  gameObject()->SetActive(true);
  const ::SettingSave* settings = settingSave();
  // With no saved settings the page still opens, and its switches keep their present look.
  if (!settings) return;
  if (SliderSetting* s = sld_Music.Get()) s->ShowDefaul(settings->OnMusic);
  if (SliderSetting* s = sld_Sound.Get()) s->ShowDefaul(settings->OnSound);
  if (SliderSetting* s = sld_Vibration.Get()) s->ShowDefaul(settings->OnVibration);
}

void SettingCS::SetUpMusic(bool On) {
  if (::SettingSave* settings = settingSave()) settings->OnMusic = On;
  LevelAudio::MusicOnOff(On);
}

// Sound is announced as an event, so its listeners react by themselves, whereas music is switched
// by a direct call. Vibration is only stored.
void SettingCS::SetUpSound(bool On) {
  if (::SettingSave* settings = settingSave()) settings->OnSound = On;
  EventDispatcher::Dispatch(EventStruct::ChangeSound(On));
}

void SettingCS::SetUpVibration(bool On) {
  if (::SettingSave* settings = settingSave()) settings->OnVibration = On;
}

bool SettingCS::checkPackageAppIsPresent(std::string_view package) {
  for (const std::string& installed : Platform::InstalledPackages())
    if (installed == package) return true;
  return false;
}

void SettingCS::FollowUs() {
  const LinkSettings& links = LinkSettings::Get();
  // The app link is used only when it is set, its package is installed and the platform allows the
  // address. If one test fails, the social page opens instead.
  if (!links.socialAppLink.empty() && checkPackageAppIsPresent(links.socialAppPackage) &&
      Platform::IsAllowedURL(links.socialAppLink)) {
    Platform::OpenURL(links.socialAppLink);
    return;
  }
  Platform::OpenURL(links.socialPage);
}

std::string SettingCS::MyEscapeURL(std::string_view url) {
  std::string escaped = Platform::EscapeURL(url);
  std::string out;
  // Each replaced plus adds two characters, so the extra 8 covers four blanks; with more, the
  // string grows by itself.
  out.reserve(escaped.size() + 8);
  for (char c : escaped) {
    // Form escaping writes a blank as "+" and a real plus as "%2B", so each "+" found here stands
    // for a blank. "a b+c" becomes "a+b%2Bc" and then "a%20b%2Bc". Mail programs may show an
    // unconverted "+" as it is.
    if (c == '+')
      out += "%20";
    else
      out += c;
  }
  return out;
}

// The support address goes in unescaped, so it must already be valid in a mailto link. A product
// "Game" at version 1.2 gives the subject "Feedback%20Game%201.2".
std::string SettingCS::FeedbackAddress(std::string_view supportEmail) {
  const std::string subject = "Feedback " + Platform::ProductName() + " " + Platform::Version();
  return "mailto:" + std::string(supportEmail) + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(kFeedbackBody);
}

void SettingCS::FeedBack() { Platform::OpenURL(FeedbackAddress(LinkSettings::Get().supportEmail)); }

// The banner follows the object's active state rather than the buttons, so it is hidden however
// the page gets disabled.
void SettingCS::OnEnable() { AdsBridge::showBanner(); }
void SettingCS::OnDisable() { AdsBridge::HideBanner(); }

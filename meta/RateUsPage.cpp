/*
 * Runs the rating prompt: a star press records the choice and lights the row up to it, submit acts
 * on that choice, and closing hides the page and resumes the caller. Submitting ends in OnClose
 * too, so the continuation runs on both paths.
 */
#include "meta/RateUsPage.h"

#include "ads/AdsBridge.h"
#include "core/TextNotify.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "meta/LinkSettings.h"

RQ_REGISTER_COMPONENT(RateUsPage)

void RateUsPage::Init() {
  if (Button* b = btn_Rateus.Get()) b->onClick.AddListener([this] { ActionRateUs(); });
  if (Button* b = btn_Close.Get()) b->onClick.AddListener([this] { OnClose(); });
  for (const Ref<RateUsStar>& star : lstRateUsStart)
    if (RateUsStar* s = star.Get()) s->Init(this);
}

void RateUsPage::OnSelect(RateUsStar* rateUsStar) {
  curRateStar = rateUsStar;
  // Pressing the star with index 2 lights 0, 1 and 2 and darkens the later ones; a null star
  // darkens the whole row.
  for (const Ref<RateUsStar>& star : lstRateUsStart)
    if (RateUsStar* s = star.Get()) s->TurnOn(rateUsStar && s->Index() <= rateUsStar->Index());
}

void RateUsPage::ActionRateUs() {
  // Indices start at 0, so 4 is the fifth star.
  if (curRateStar && curRateStar->Index() == 4) {
    Platform::OpenURL(LinkSettings::Get().storePage + Platform::PackageId());
  } else if (TextNotify* notice = TextNotify::Instance()) {
    notice->Show(kThanks);
  } else {
    Log::InfoF("notice: {}", kThanks);
  }
  if (DataManager* data = DataManager::Instance()) data->PlayerData().HasRate = true;
  OnClose();
}

void RateUsPage::OnClose() {
  gameObject()->SetActive(false);
  if (callback) {
    // Taken out and cleared before the call, so it cannot run twice and a new callback set from
    // inside next() is not wiped.
    auto next = std::move(callback);
    callback = nullptr;
    next();
  }
}

void RateUsPage::OnEnable() { AdsBridge::showBanner(); }
void RateUsPage::OnDisable() { AdsBridge::HideBanner(); }

/*
 * Freezes the game behind a menu and routes its widgets to settings, scene changes and ads. Init
 * wires the widgets, and Show fills the switches from the player's record, which the SetUp methods
 * write back to. Home and Retry hide the page first, then hand their real work to the screen mask
 * as a callback, or run it directly when there is no mask. Game time restarts in OnDisable, so
 * hiding the page is enough to resume play.
 */
#include "level/PausePage.h"

#include "ads/AdsBridge.h"
#include "core/EventDispatcher.h"
#include "core/MaskPage.h"
#include "core/SceneGame.h"
#include "core/TextNotify.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "ui/SliderSetting.h"
#include "level/GameManager.h"
#include "core/LevelAudio.h"

RQ_REGISTER_COMPONENT(PausePage)

namespace {
template <class Widget, class Fn>
void OnClick(const Ref<Widget>& button, Fn fn) {
  if (Widget* b = button.Get()) b->onClick.AddListener(fn);
}
template <class Fn>
void OnSwitch(const Ref<SliderSetting>& slider, Fn fn) {
  if (SliderSetting* s = slider.Get()) s->Init(fn);
}
}  // namespace

::SettingSave* PausePage::settingSave() const {
  ::PlayerData* player = playerData();
  // Points into the player's own record, so a switch that writes through it changes that record
  // directly.
  return player ? &player->SettingSave : nullptr;
}

::PlayerData* PausePage::playerData() const {
  DataManager* data = DataManager::Instance();
  return data ? &data->PlayerData() : nullptr;
}

void PausePage::Init() {
  OnSwitch(sld_Music, [this](bool on) { SetUpMusic(on); });
  OnSwitch(sld_Sound, [this](bool on) { SetUpSound(on); });
  OnSwitch(sld_Vibration, [this](bool on) { SetUpVibration(on); });
  if (PageBase* page = languagePage.Get()) page->gameObject()->SetActive(false);
  OnClick(btn_Language, [this] {
    if (PageBase* page = languagePage.Get()) {
      page->gameObject()->SetActive(true);
      page->Show();
    }
  });
  OnClick(btn_Close, [this] { Hide(); });
  OnClick(btn_Home, [this] { Home(); });
  OnClick(btn_Retry, [this] { Retry(); });
  OnClick(btn_Skip, [this] { AdsSkip(); });
}

void PausePage::Show() {
  // Time stops before the settings are looked up, so the page pauses the game even without a data
  // manager.
  Time::SetTimeScale(0.f);
  const ::SettingSave* settings = settingSave();
  if (!settings) return;
  if (SliderSetting* s = sld_Music.Get()) s->ShowDefaul(settings->OnMusic);
  if (SliderSetting* s = sld_Sound.Get()) s->ShowDefaul(settings->OnSound);
  if (SliderSetting* s = sld_Vibration.Get()) s->ShowDefaul(settings->OnVibration);
}

void PausePage::Hide() { gameObject()->SetActive(false); }

// Leaving the page in any way restarts game time.
void PausePage::OnDisable() { Time::SetTimeScale(1.f); }
void PausePage::OnDestroy() { Time::SetTimeScale(1.f); }

void PausePage::SetUpMusic(bool On) {
  if (::SettingSave* settings = settingSave()) settings->OnMusic = On;
  // The switch takes effect at once, even when there is no record to keep it in.
  LevelAudio::MusicOnOff(On);
}

void PausePage::SetUpSound(bool On) {
  if (::SettingSave* settings = settingSave()) settings->OnSound = On;
  EventDispatcher::Dispatch(EventStruct::ChangeSound(On));
}

void PausePage::SetUpVibration(bool On) {
  if (::SettingSave* settings = settingSave()) settings->OnVibration = On;
}

void PausePage::Home() {
  Hide();
  // Captures nothing from the page, which is already hidden when this runs; the managers are
  // looked up at that moment instead.
  auto leave = [] {
    // Set before the scene load so that the home scene finds the plain home page chosen when it
    // opens.
    if (GameManager* flow = GameManager::Instance()) flow->HomeType = TypeHome::Home;
    if (SceneGame* scenes = SceneGame::Instance()) scenes->LoadScene(SceneGame::TypeScene::Home, true);
  };
  GameManager* flow = GameManager::Instance();
  if (::MaskPage* mask = flow ? flow->maskPage() : nullptr) {
    mask->StartClose(leave, /*hasTarget=*/true);
  } else {
    leave();
  }
  if (AdsBridge::HasController()) AdsBridge::showIntertital(false, true, "BACK");
}

void PausePage::Retry() {
  // Hiding comes before the payment, so a player without a heart also returns to the running level
  // and sees only the notice.
  Hide();
  ::PlayerData* player = playerData();
  // Only an inventory heart pays for a retry; a held Free_Heart does not.
  if (player && player->BuyItem(std::nullopt, ItemStack(ItemID::Heart, 1))) {
    auto restart = [] {
      GameManager* flow = GameManager::Instance();
      if (!flow) return;
      // Loading belongs to the mask's closing callback, and the mask is opened again only after
      // the load call.
      flow->LoadLevel(nullptr);
      if (::MaskPage* mask = flow->maskPage()) mask->StartOpen(nullptr, /*hasTarget=*/true);
    };
    GameManager* flow = GameManager::Instance();
    if (::MaskPage* mask = flow ? flow->maskPage() : nullptr) {
      mask->StartClose(restart, /*hasTarget=*/true);
    } else {
      restart();
    }
  } else if (TextNotify* notice = TextNotify::Instance()) {
    notice->Show(Localization::Get("dont have heart"));
  }
  if (AdsBridge::HasController()) AdsBridge::showIntertital(false, true, "BACK");
}

void PausePage::AdsSkip() {
  // The video's answer can arrive after the page is gone; the Ref then yields null and the answer
  // is dropped.
  Ref<PausePage> self(this);
  AdsBridge::ShowVideoReward([self](bool status) {
    if (PausePage* page = self.Get()) page->AdsComplateb(status);
  });
}

void PausePage::AdsComplateb(bool status) {
  // Without a reward the page stays open and the game stays paused.
  if (!status) return;
  if (GameManager* flow = GameManager::Instance()) flow->SkipLevel();
  Hide();
}

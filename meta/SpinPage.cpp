#include "meta/SpinPage.h"

#include <cmath>

#include <fmt/format.h>

#include "ads/AdsBridge.h"
#include "core/EventDispatcher.h"
#include "core/TextNotify.h"
#include "core/UIManager.h"
#include "data/DataManager.h"
#include "data/Price.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "meta/RewardPage.h"

RQ_REGISTER_COMPONENT(SpinPage)

namespace {
ItemStack Coins(int amount) { return ItemStack(ItemID::Coin, amount); }
}  // namespace

bool SpinPage::FreeSpinAvailable() {
  DataManager* data = DataManager::Instance();
  if (!data) return false;
  ::PlayerData& player = data->PlayerData();
  const DateTime now = player.SeenClock.Now();
  SpinSave& save = player.SpineSave;
  // A free spin stamped in the future counts as used now: the cooldown is never longer than one.
  SeenClock::PullBackFromFuture(save.LasTimeSpineFree, save.LastTimeFree(), now, "Lucky spin: the last free spin");
  return save.HasFreeSpine(now);
}

std::chrono::seconds SpinPage::FreeSpinWait() {
  DataManager* data = DataManager::Instance();
  if (!data || FreeSpinAvailable()) return std::chrono::seconds(0);
  ::PlayerData& player = data->PlayerData();
  const DateTime next = player.SpineSave.LastTimeFree().AddSeconds(SpinSave::SECOND_COUNTDOWN);
  const double left = next.SecondsSince(player.SeenClock.Now());
  return std::chrono::seconds(left > 0 ? static_cast<int64_t>(std::ceil(left)) : 0);
}

std::string SpinPage::FreeButtonText(std::chrono::seconds remaining) {
  const int64_t total = remaining.count() < 0 ? 0 : remaining.count();
  return fmt::format("{} {:02}:{:02} \n {}", Localization::Get("free on"), total / 60 % 100, total % 60,
                     Price(Price::PriceType::Item, Coins(kCoinSpin)).GetTextPrice());
}

void SpinPage::Init() {
  if (Button* b = btn_Close.Get()) b->onClick.AddListener([this] { Close(); });
  if (Button* b = btn_SpineFree.Get()) b->onClick.AddListener([this] { OnClickBtnFree(); });
  if (Button* b = btn_SpineCoin.Get()) b->onClick.AddListener([this] { OnClickBtnMutile(); });
  if (Button* b = btn_SpineAds.Get()) b->onClick.AddListener([this] { WheelAds(); });
  if (!countDownt) countDownt = gameObject()->GetComponent<CountDownt>();
  if (!countDownt) countDownt = gameObject()->AddComponent<CountDownt>();
  if (WheelController* wheel = wheelCtrl.Get())
    wheel->Init(this);
  else
    Log::ErrorF("SpinPage {}: wheelCtrl must be set", transform()->Path());
  if (Text* price = txt_Btn_Coin.Get())
    price->SetText(Price(Price::PriceType::Item, Coins(kCoinBatch)).GetTextPrice());
}

void SpinPage::OnEnable() {
  if (AdsBridge::HasController()) AdsBridge::showBanner();
}

void SpinPage::OnDisable() {
  if (AdsBridge::HasController()) AdsBridge::HideBanner();
  videoPending = false;
}

void SpinPage::Show() {
  if (UIManager* ui = UIManager::Instance())
    if (PageBase* home = ui->Home()) home->gameObject()->SetActive(false);
  if (WheelController* wheel = wheelCtrl.Get()) wheel->Show();
  HanderBtnFree();
}

void SpinPage::Close() {
  const WheelController* wheel = wheelCtrl.Get();
  if (wheel && wheel->IsWheel()) {
    TextNotify::ShowIfAny(Localization::Get("is spinning"));
    return;
  }
  if (FadeInAnim* fade = fadeInAnim.Get())
    fade->FadeOut();
  else
    gameObject()->SetActive(false);
  if (UIManager* ui = UIManager::Instance())
    if (PageBase* home = ui->Home()) home->gameObject()->SetActive(true);
}

void SpinPage::HanderBtnFree() {
  showsFree = FreeSpinAvailable();
  if (DisplayObjects* look = objDisplayBtn_Free.Get()) look->Active({showsFree ? 0 : 1});
  CountDownt* count = countDownt.Get();
  if (showsFree) {
    if (count) count->Stop(false);
    return;
  }
  const std::chrono::seconds wait = FreeSpinWait();
  UpdateUIBtnFree(wait);
  if (!count) return;
  // The count runs on the device clock; the wait is the game's, so a clock turned back
  // shows the whole wait still to come rather than a longer one.
  Ref<SpinPage> self(this);
  count->Run(
      DateTime::Now().AddSeconds(static_cast<double>(wait.count())),
      [self](std::chrono::seconds left) {
        if (SpinPage* page = self.Get()) page->UpdateUIBtnFree(left);
      },
      [self] {
        if (SpinPage* page = self.Get()) page->HanderBtnFree();
      });
}

void SpinPage::UpdateUIBtnFree(std::chrono::seconds remaining) {
  if (Text* label = txt_Btn_Free.Get()) label->SetText(FreeButtonText(remaining));
}

void SpinPage::OnClickBtnFree() {
  WheelController* wheel = wheelCtrl.Get();
  DataManager* data = DataManager::Instance();
  // A video still playing owes a spin of its own; the wheel waits for it.
  if (!wheel || !data || wheel->IsWheel() || videoPending) return;
  ::PlayerData& player = data->PlayerData();
  // The look may lag the clock by a frame; the spin is decided by the clock itself.
  HanderBtnFree();
  Ref<SpinPage> self(this);
  auto result = [self](const std::vector<Pack>& packs) {
    if (SpinPage* page = self.Get()) page->GetResult(packs);
  };
  if (showsFree) {
    player.SpineSave.amountWheel += 1;
    wheel->Run(result);
    player.SpineSave.LasTimeSpineFree = SaveTime::Format(player.SeenClock.Now());
    EventDispatcher::Dispatch(EventStruct::GetFreeSpine{});
    HanderBtnFree();
    return;
  }
  // Short of coins: the price on the button says why; nothing else is shown.
  if (!player.BuyItem(std::nullopt, Coins(kCoinSpin))) return;
  player.SpineSave.amountWheel += 1;
  wheel->Run(result);
}

void SpinPage::OnClickBtnMutile() {
  WheelController* wheel = wheelCtrl.Get();
  DataManager* data = DataManager::Instance();
  // The batch does not turn the wheel, but its rewards would cover the spin's.
  if (!wheel || !data || wheel->IsWheel() || videoPending) return;
  ::PlayerData& player = data->PlayerData();
  if (!player.BuyItem(std::nullopt, Coins(kCoinBatch))) {
    if (TextNotify* notice = TextNotify::Instance()) notice->ShowNotEnough("Coin");
    return;
  }
  std::vector<Pack> packs;
  packs.reserve(kBatchSpins);
  for (int i = 0; i < kBatchSpins; ++i) {
    player.SpineSave.amountWheel += 1;
    if (std::optional<Pack> fixed = wheel->GetPackReward(player.SpineSave.amountWheel))
      packs.push_back(std::move(*fixed));
    else
      packs.push_back(wheel->GetRandomReward());
  }
  GetResult(packs);
}

void SpinPage::WheelAds() {
  WheelController* wheel = wheelCtrl.Get();
  if (!wheel || wheel->IsWheel() || videoPending) return;
  videoPending = true;
  Ref<SpinPage> self(this);
  AdsBridge::ShowVideoReward([self](bool watched) {
    SpinPage* page = self.Get();
    if (!page) return;
    page->videoPending = false;
    if (!watched) return;
    WheelController* w = page->wheelCtrl.Get();
    if (!w) return;
    // The page was closed while the video played: the watched spin is not lost, it is
    // drawn without the wheel.
    if (!w->isActiveAndEnabled()) {
      page->GetResult({w->GetRandomReward()});
      return;
    }
    w->Run([self](const std::vector<Pack>& packs) {
      if (SpinPage* p = self.Get()) p->GetResult(packs);
    });
  });
}

void SpinPage::GetResult(const std::vector<Pack>& packs) {
  UIManager* ui = UIManager::Instance();
  if (RewardPage* page = ui ? ui->RewardPage<::RewardPage>() : nullptr) {
    page->Show(packs, true);
    return;
  }
  // Never spin for nothing: without the page the first reward of each pack goes in at once.
  if (DataManager* data = DataManager::Instance())
    for (const Pack& pack : packs)
      if (!pack.LstReward().empty()) data->PlayerData().AddItem(pack.LstReward().front());
}

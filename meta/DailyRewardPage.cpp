#include "meta/DailyRewardPage.h"

#include <vector>

#include "core/EventDispatcher.h"
#include "core/Extentions.h"
#include "core/UIManager.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "meta/RewardPage.h"

RQ_REGISTER_COMPONENT(DailyRewardPage)

bool DailyRewardPage::ClaimAvailable() {
  DataManager* data = DataManager::Instance();
  if (!data) return false;
  ::PlayerData& player = data->PlayerData();
  const DateTime now = player.SeenClock.Now();
  DailyRewardSave& save = player.DailyRewardSave;
  // A claim in the future waits one day from now, not until that date comes round.
  SeenClock::PullBackFromFuture(save.TimeLastGeTReward, save.LastTimeDate(), now, "Daily reward: the last claim");
  return save.GetRewardToDay(now);
}

void DailyRewardPage::Init() {
  if (Button* b = btn_Close.Get()) b->onClick.AddListener([this] { Close(); });
  if (Button* b = btn_Claim.Get()) b->onClick.AddListener([this] { Claim(); });
  if (!btn_Claim) Log::ErrorF("DailyRewardPage {}: btn_Claim must be set", transform()->Path());
  IsRender = false;
}

void DailyRewardPage::Close() {
  if (FadeInAnim* fade = fadeInAnim.Get())
    fade->FadeOut();
  else
    gameObject()->SetActive(false);
  if (UIManager* ui = UIManager::Instance())
    if (PageBase* home = ui->Home()) home->gameObject()->SetActive(true);
}

void DailyRewardPage::Show() {
  if (UIManager* ui = UIManager::Instance())
    if (PageBase* home = ui->Home()) home->gameObject()->SetActive(false);
  DataManager* data = DataManager::Instance();
  if (!IsRender && data) {
    const auto packs = data->LstPackDaily();
    if (packs.size() > lstDailyShow.size())
      Log::ErrorF("DailyRewardPage {}: {} daily packs but {} day tiles", transform()->Path(), packs.size(),
                  lstDailyShow.size());
    for (size_t i = 0; i < packs.size() && i < lstDailyShow.size(); ++i)
      if (DailyRewardShow* tile = lstDailyShow[i].Get()) tile->Init(this, static_cast<int>(i), packs[i]);
    IsRender = true;
  }
  curDailyShow = nullptr;
  for (const Ref<DailyRewardShow>& ref : lstDailyShow)
    if (DailyRewardShow* tile = ref.Get()) {
      // A tile with no pack of its own has no day to show.
      tile->gameObject()->SetActive(tile->IsBound());
      tile->Show();
    }
  const bool open = ClaimAvailable() && curDailyShow;
  Extentions::SetActive(bgClaim.Get(), !open);
  if (Button* b = btn_Claim.Get()) b->interactable = open;
  Extentions::SetActive(btn_ClaimX2.Get(), false);
}

void DailyRewardPage::Claim() {
  DataManager* data = DataManager::Instance();
  // The button is covered while nothing can be claimed; a second press in the same frame
  // must not give the day again.
  if (!data || !ClaimAvailable()) return;
  // The page may have been open since before midnight: the tiles are brought up to date
  // first, so the day claimed is always the one after the day claimed last.
  Show();
  DailyRewardShow* tile = curDailyShow.Get();
  if (!tile) return;
  ::PlayerData& player = data->PlayerData();
  player.DailyRewardSave.GetReward(tile->Day(), player.SeenClock.Now());
  const std::vector<ItemStack> rewards(tile->Reward().LstReward().begin(), tile->Reward().LstReward().end());
  UIManager* ui = UIManager::Instance();
  if (RewardPage* page = ui ? ui->RewardPage<::RewardPage>() : nullptr)
    page->Show(rewards, false);
  else
    player.AddItem(rewards);  // never claim the day for nothing
  Show();
  EventDispatcher::Dispatch(EventStruct::GetRewarDaily{});
}

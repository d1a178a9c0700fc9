/*
 * Shows one day of the reward calendar in one of three looks. Init binds the tile to a day and its
 * pack; each Show compares that day with the saved calendar, and the tile that matches registers
 * itself through SetCurDailyShow. The page clears its current tile before it shows them all, so no
 * stale one is left.
 */
#include "meta/DailyRewardShow.h"

#include <string>

#include "core/Extentions.h"
#include "data/DataManager.h"
#include "engine/i18n/Localization.h"
#include "meta/DailyRewardPage.h"

RQ_REGISTER_COMPONENT(DailyRewardShow)

void DailyRewardShow::Init(DailyRewardPage* owner, int dayIndex, const Pack& pack) {
  page = owner;
  day = dayIndex;
  reward = pack;
  bound = true;
  // Days count from 0 inside and from 1 on the banner.
  if (Text* banner = txtBanner.Get()) banner->SetText(Localization::Get("day") + " " + std::to_string(day + 1));
  Extentions::SetSprite(Icon.Get(), reward.Icon());
  if (Text* text = txtDescriptiton.Get()) text->SetText(reward.Description());
}

void DailyRewardShow::Show() {
  DataManager* data = DataManager::Instance();
  if (!data || !bound) return;
  const DailyRewardSave& save = data->PlayerData().DailyRewardSave;
  if (DailyRewardPage::ClaimAvailable()) {
    const int next = save.GetIndexRewardNext();
    // With next at 2, days 0 and 1 are claimed, day 2 is claimable and later days are to come.
    if (day < next) {
      ShowStatus(Claimed);
    } else if (day == next) {
      ShowStatus(Claimable);
      if (page) page->SetCurDailyShow(this);
    } else {
      ShowStatus(ToCome);
    }
    return;
  }
  // Today's claim is made: with IndexReward at 2, days 0 to 2 show as claimed and day 2 stays the
  // current tile.
  const int last = save.IndexReward;
  if (day <= last) {
    ShowStatus(Claimed);
    if (day == last && page) page->SetCurDailyShow(this);
  } else {
    ShowStatus(ToCome);
  }
}

void DailyRewardShow::ShowStatus(int value) {
  switch (value) {
    case Claimed:
      Extentions::SetActive(border.Get(), false);
      Extentions::SetActive(dark_border.Get(), true);
      Extentions::SetActive(claim.Get(), true);
      break;
    case Claimable:
      Extentions::SetActive(border.Get(), true);
      Extentions::SetActive(dark_border.Get(), false);
      Extentions::SetActive(claim.Get(), false);
      break;
    case ToCome:
      // The dimming stays as it was: a day still to come in a new week keeps last week's
      // look until it is the day to claim.
      Extentions::SetActive(border.Get(), false);
      Extentions::SetActive(claim.Get(), false);
      break;
    default:
      return;
  }
  status = value;
}

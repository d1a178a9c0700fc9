/*
 * Keeps one wheel slot's pack and draws it; until Init has bound a pack, Show does nothing.
 */
#include "meta/WheelSlot.h"

#include "core/Extentions.h"
#include "data/DataManager.h"
#include "meta/BallPreview.h"
#include "meta/WheelController.h"

RQ_REGISTER_COMPONENT(WheelSlot)

void WheelSlot::Init(WheelController* controller, const Pack& pack) {
  wheelController = controller;
  item = pack;
  bound = true;
}

void WheelSlot::Show() {
  if (!bound) return;
  const auto rewards = item.LstReward();
  // Only the first reward decides. The replacement overwrites item, so the wheel pays out what it
  // shows, and holding Free_Skin counts as having any ball.
  if (!rewards.empty() && Extentions::IsBall(rewards.front().ItemID) &&
      (BallPreview::Holds(rewards.front().ItemID) || BallPreview::Holds(ItemID::Free_Skin))) {
    DataManager* data = DataManager::Instance();
    const auto packs = data ? data->LstWheelReward() : std::span<const Pack>();
    if (packs.size() > kReplacementPack) item = packs[kReplacementPack];
  }
  if (ItemStackShow* show = itemShow.Get()) show->Show(item);
}

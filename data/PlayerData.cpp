#include "data/PlayerData.h"

#include <algorithm>
#include <limits>

#include "core/EventDispatcher.h"
#include "core/EventStruct.h"
#include "engine/core/Log.h"

namespace {

const char* const kNotEnough = "Note Enough Item";

}  // namespace

ItemID PlayerData::IndexBallUse() const {
  const ItemID trial = TurnData().IdBallIDTry;
  return trial != ItemID::None ? trial : static_cast<ItemID>(IndexBall);
}

void PlayerData::SetIndexBallUse(ItemID ball) {
  if (HeldAmount(ball) > 0) {
    IndexBall = static_cast<int32_t>(ball);
    TurnData().IdBallIDTry = ItemID::None;
  } else {
    TurnData().IdBallIDTry = ball;
  }
  EventDispatcher::Dispatch(EventStruct::ChangeBall{});
}

void PlayerData::AddItem(const ItemStack& stack) {
  if (!IsStorableItem(stack.ItemID)) return;
  ItemStack& held = GetItemStackByID(stack.ItemID);
  // Widened: a large gain on a large stack must not wrap into a debt.
  const int64_t total = static_cast<int64_t>(held.Amount) + stack.Amount;
  if (stack.Amount < 0 && total < 0) {
    held.Amount = 0;
    Log::Info(kNotEnough);
  } else {
    held.Amount = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
  }
  EventDispatcher::Dispatch(EventStruct::EventItemChange(stack));
}

void PlayerData::AddItem(std::span<const ItemStack> stacks) {
  for (const ItemStack& stack : stacks) AddItem(stack);
}

bool PlayerData::BuyItem(const std::optional<ItemStack>& reward, const std::optional<ItemStack>& price) {
  if (price) {
    if (HeldAmount(price->ItemID) < price->Amount) {
      Log::Info(kNotEnough);
      return false;
    }
    AddItem(price->Mutiple(-1));
    if (!reward) return true;
  }
  if (reward) AddItem(*reward);
  return true;
}

bool PlayerData::EnoughItem(const ItemStack& stack) const { return HeldAmount(stack.ItemID) >= stack.Amount; }

ItemStack& PlayerData::GetItemStackByID(ItemID id) {
  for (ItemStack& stack : LstItem)
    if (stack.ItemID == id) return stack;
  LstItem.emplace_back(id, 0);
  return LstItem.back();
}

int32_t PlayerData::HeldAmount(ItemID id) const {
  for (const ItemStack& stack : LstItem)
    if (stack.ItemID == id) return stack.Amount;
  return 0;
}

ThemeSave* PlayerData::GetThemeSaveByTheme(Theme theme) {
  for (ThemeSave& save : LstTheme)
    if (save.GetTheme() == theme) return &save;
  return nullptr;
}

const ThemeSave* PlayerData::GetThemeSaveByTheme(Theme theme) const {
  return const_cast<PlayerData*>(this)->GetThemeSaveByTheme(theme);
}

void PlayerData::AddTheme(Theme theme) {
  Log::Info("THEME: " + ThemeName(theme));
  if (GetThemeSaveByTheme(theme)) return;
  LstTheme.emplace_back(theme, 0);
  Log::Info("DA THEM THEME: " + ThemeName(theme));
}

void PlayerData::Win(Theme theme, int32_t levelMap, int32_t amountLevel) {
  ThemeSave* save = GetThemeSaveByTheme(theme);
  if (!save) {
    // Only a level of an unlocked theme can be played; a win elsewhere is a wiring fault, and
    // inventing progress for a locked theme would skip the unlock.
    Log::ErrorF("Win of level {} in theme {}, which is not unlocked; progress unchanged", levelMap, ThemeName(theme));
    return;
  }
  if (levelMap < save->Level) return;
  if (levelMap < amountLevel) save->Level = levelMap + 1;
}

Theme PlayerData::GetThemeCurreent() const {
  // A record always holds at least one theme; the loader restores the first one if a stored
  // record lacks it.
  if (LstTheme.empty()) return Theme::GrassField;
  return LstTheme.back().GetTheme();
}

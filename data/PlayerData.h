#pragma once
// The player's one saved record: inventory, the ball in use, theme progress, time marks and
// settings, plus the rules that change them. Every change of the inventory is announced on
// the event bus (EventItemChange); every choice of ball is announced with ChangeBall.
//
// The record is stored as JSON by PlayerDataCodec; the members below are its fields in the
// order they are stored.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/DailyRewardSave.h"
#include "core/ItemID.h"
#include "core/ItemStack.h"
#include "data/SaveTime.h"
#include "data/SeenClock.h"
#include "data/SettingSave.h"
#include "data/SpinSave.h"
#include "core/Theme.h"
#include "data/ThemeSave.h"
#include "data/TurnPlayData.h"

class PlayerData {
 public:
  // A fresh record: Ball_0 chosen and owned, 600 coins, 6 hearts, the first theme unlocked.
  PlayerData()
      : LstItem{{ItemID::Ball_0, 1}, {ItemID::Coin, 600}, {ItemID::Heart, 6}}, LstTheme{{Theme::GrassField, 0}} {}

  int32_t IndexBall = static_cast<int32_t>(ItemID::Ball_0);
  std::vector<ItemStack> LstItem;
  std::vector<ThemeSave> LstTheme;
  std::string Time_HeartStr = SaveTime::kNever;
  ::DailyRewardSave DailyRewardSave;
  ::SettingSave SettingSave;
  SpinSave SpineSave;
  bool HasRate = false;
  // The time the calendar and the free spin count by; never goes back with the device clock.
  ::SeenClock SeenClock;

  // The ball shown and played: the trial ball while one runs, else the owned ball chosen.
  ItemID IndexBallUse() const;
  // Choosing an owned ball ends any trial; choosing one not owned starts a trial for this
  // run and leaves the saved choice alone. Dispatches ChangeBall either way.
  void SetIndexBallUse(ItemID ball);

  // Adds the (signed) amount; a spending larger than what is held leaves 0. Catalog-only ids
  // (300..400) are ignored. Dispatches EventItemChange with the argument's id and change.
  void AddItem(const ItemStack& stack);
  void AddItem(std::span<const ItemStack> stacks);
  // Pays `price` (if given) and then gives `reward` (if given). Refused, with nothing changed
  // and nothing dispatched, when the price cannot be paid.
  bool BuyItem(const std::optional<ItemStack>& reward, const std::optional<ItemStack>& price);
  // A query only: it does not add a stack for an id never held.
  bool EnoughItem(const ItemStack& stack) const;
  // The amount held, 0 for an id never held; adds nothing.
  int32_t HeldAmount(ItemID id) const;
  // The held stack of an id. A missing stack is created with amount 0 and stays in the
  // record (and is saved with it). The reference is valid until the inventory next grows.
  ItemStack& GetItemStackByID(ItemID id);

  ThemeSave* GetThemeSaveByTheme(Theme theme);
  const ThemeSave* GetThemeSaveByTheme(Theme theme) const;
  // Unlocks a theme at its first level; an unlocked theme keeps its progress.
  void AddTheme(Theme theme);
  // Records a won level of an unlocked theme whose catalog holds `amountLevel` maps.
  // Progress only grows: replaying an older level changes nothing.
  void Win(Theme theme, int32_t levelMap, int32_t amountLevel);
  // The theme unlocked last (the current one of the level map pages).
  Theme GetThemeCurreent() const;

  // The run's data that the trial ball lives in; the data manager binds its own. A record
  // that was never bound keeps a run of its own.
  void BindTurnData(TurnPlayData* turn) { turnData = turn; }
  TurnPlayData& TurnData() { return turnData ? *turnData : ownTurn; }
  const TurnPlayData& TurnData() const { return turnData ? *turnData : ownTurn; }

  // Compares the saved fields only.
  bool operator==(const PlayerData& other) const {
    return IndexBall == other.IndexBall && LstItem == other.LstItem && LstTheme == other.LstTheme &&
           Time_HeartStr == other.Time_HeartStr && DailyRewardSave == other.DailyRewardSave &&
           SettingSave == other.SettingSave && SpineSave == other.SpineSave && HasRate == other.HasRate &&
           SeenClock == other.SeenClock;
  }

 private:
  TurnPlayData* turnData = nullptr;
  TurnPlayData ownTurn;
};

#pragma once
// Everything the player can hold or be given, and the packs of the shop, the daily reward
// and the lucky wheel, read from the catalog folder:
//   items.json   {"lstConsum": [ItemData...], "lstRandom": [ItemData...]}
//   balls.json   {"lstball": [ItemData...]}           every ball, in display order
//   shop.json    {"lstPackShop": [Pack...]}
//   daily.json   {"lstPackDailyReward": [Pack...]}   one per day of the 7-day calendar
//   wheel.json   {"lstWheelReward": [Pack...]}       one per slot of the 8-slot wheel
// Items and prices may name their ids ("Ball_7", "Coin") and price types ("ADS").
//
// A bad entry is reported (file, JSON path and what is wrong) and left out; the rest of
// the catalog still loads.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "data/ItemData.h"
#include "core/ItemID.h"
#include "data/Pack.h"

class ItemCatalog {
 public:
  static constexpr size_t kDailyPackCount = 7;
  static constexpr size_t kWheelSlotCount = 8;

  // Replaces the whole catalog with the folder's; returns every problem found.
  std::vector<std::string> Load(const std::filesystem::path& dir);

  // Searches the consumables, then the balls, then the random entries; nullptr when no list
  // has the id.
  const ItemData* GetItemDataByID(ItemID id) const;

  std::span<const ItemData> LstConsum() const { return lstConsum; }
  std::span<const ItemData> LstBall() const { return lstball; }
  std::span<const ItemData> LstRandom() const { return lstRandom; }
  std::span<const Pack> LstPackShop() const { return lstPackShop; }
  std::span<const Pack> LstPackDaily() const { return lstPackDailyReward; }
  std::span<const Pack> LstWheelReward() const { return lstWheelReward; }

 private:
  std::vector<ItemData> lstConsum;
  std::vector<ItemData> lstball;
  std::vector<ItemData> lstRandom;
  std::vector<Pack> lstPackShop;
  std::vector<Pack> lstPackDailyReward;
  std::vector<Pack> lstWheelReward;
};

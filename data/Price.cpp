/*
 * Gives the text shown for a price and carries out the payment that its type calls for. The Buy
 * without a player fetches the record from DataManager and hands over to the other Buy. Each call
 * ends in one of the two callbacks, provided that callback is set.
 */
#include "data/Price.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/i18n/Localization.h"

std::string Price::GetTextPrice() const {
  switch (type) {
    case PriceType::Item:
      return fmt::format("{0} <sprite=\"coin\" name=\"coin\">", itemStackPrice.Amount);
    case PriceType::ADS:
      return Localization::Get("watch ads");
    case PriceType::Spin:
      return Localization::Get("lucky spin");
    case PriceType::Daily:
      return Localization::Get("daily reward");
  }
  return "no info";
}

void Price::Buy(const std::function<void()>& compalate, const std::function<void()>& fail) const {
  DataManager* manager = DataManager::Instance();
  if (!manager) {
    // Without the record nothing can be paid; the singleton lookup has logged why.
    if (fail) fail();
    return;
  }
  Buy(manager->PlayerData(), compalate, fail);
}

void Price::Buy(PlayerData& player, const std::function<void()>& compalate, const std::function<void()>& fail) const {
  bool paid = false;
  switch (type) {
    case PriceType::Item:
      // No reward is passed, so this only takes the price; handing over the goods is left to
      // compalate. With 60 held and a price of 100, nothing is taken and fail runs.
      paid = player.BuyItem(std::nullopt, itemStackPrice);
      break;
    case PriceType::ADS:
      // Takes nothing from the record and succeeds at once.
      paid = true;
      break;
    case PriceType::Spin:
    case PriceType::Daily:
      paid = false;
      break;
  }
  if (paid) {
    if (compalate) compalate();
  } else if (fail) {
    fail();
  }
}

const std::vector<std::pair<std::string_view, int>>* EnumNames<Price::PriceType>::Get() {
  // Being static, the table outlives the call, so the returned pointer stays valid. The numbers
  // skip 2.
  static const std::vector<std::pair<std::string_view, int>> names{
      {"Item", 0}, {"ADS", 1}, {"Spin", 3}, {"Daily", 4}};
  return &names;
}

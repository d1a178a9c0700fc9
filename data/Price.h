#pragma once
// How an item or a pack is paid for.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ItemStack.h"

class PlayerData;

class Price {
 public:
  // Stored in the catalog; 2 is not used by this game.
  enum class PriceType : int32_t {
    Item = 0,   // paid with an inventory stack
    ADS = 1,    // paid by watching a rewarded video
    Spin = 3,   // won on the lucky wheel
    Daily = 4,  // given by the daily reward
  };

  Price() = default;
  Price(PriceType priceType, ItemStack stack) : type(priceType), itemStackPrice(stack) {}

  PriceType Type() const { return type; }
  const ItemStack& ItemStackPrice() const { return itemStackPrice; }

  // The text of a price button: the amount with an inline coin picture for an item price,
  // the kind of price in the player's language otherwise.
  std::string GetTextPrice() const;

  // Pays with the data manager's record. An item price is taken from the player when he
  // holds it (then `compalate`), or nothing changes (then `fail`); a video price completes at
  // once, since the caller has shown the video; the wheel and the daily reward cannot be
  // bought. A missing callback is skipped.
  void Buy(const std::function<void()>& compalate, const std::function<void()>& fail) const;
  void Buy(PlayerData& player, const std::function<void()>& compalate, const std::function<void()>& fail) const;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("type", &Price::type);
    f.Add("itemStackPrice", &Price::itemStackPrice);
  }

  bool operator==(const Price&) const = default;

 private:
  PriceType type = PriceType::Item;
  ItemStack itemStackPrice;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<Price::PriceType> {
  static const std::vector<std::pair<std::string_view, int>>* Get();
};

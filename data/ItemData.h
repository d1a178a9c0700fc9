#pragma once
// One catalog entry: an item the player can hold or be given.
#include <cstdint>
#include <string>

#include "core/ItemID.h"
#include "data/Price.h"

class ItemData {
 public:
  ItemData() = default;
  ItemData(::ItemID id, std::string iconName, ::Price itemPrice, std::string name, int32_t ballID = 0)
      : itemID(id), icon(std::move(iconName)), price(itemPrice), itemName(std::move(name)), BallID(ballID) {}

  ::ItemID ItemID() const { return itemID; }
  // Name of the icon picture.
  const std::string& Icon() const { return icon; }
  const ::Price& Price() const { return price; }
  const std::string& ItemName() const { return itemName; }

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("itemID", &ItemData::itemID);
    f.Add("icon", &ItemData::icon);
    f.Add("price", &ItemData::price);
    f.Add("itemName", &ItemData::itemName);
    f.Add("BallID", &ItemData::BallID);
  }

 private:
  ::ItemID itemID = ::ItemID::None;
  std::string icon;
  ::Price price;
  std::string itemName;

 public:
  // For a ball: the number of its skin in the ball's skeleton (the skin is named by this
  // number in decimal).
  int32_t BallID = 0;
};

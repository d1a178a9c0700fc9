#pragma once
// An amount of one item: an inventory entry, a reward or a price.
#include <cstdint>

#include "core/ItemID.h"

class ItemData;

struct ItemStack {
  // Qualified: the field shares its name with its type.
  ::ItemID ItemID = ::ItemID::None;
  int32_t Amount = 0;

  ItemStack() = default;
  ItemStack(::ItemID id, int32_t amount) : ItemID(id), Amount(amount) {}

  // A new stack of the same item with the amount multiplied; this stack is unchanged.
  // Saturates instead of wrapping, so a huge product can never turn a price into a gift.
  ItemStack Mutiple(int muti) const {
    const int64_t product = static_cast<int64_t>(Amount) * muti;
    const int64_t clamped = product > INT32_MAX ? INT32_MAX : (product < INT32_MIN ? INT32_MIN : product);
    return ItemStack(ItemID, static_cast<int32_t>(clamped));
  }

  // The catalog entry of this item, or nullptr when the item is not catalogued.
  const ::ItemData* ItemData() const;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("ItemID", &ItemStack::ItemID);
    f.Add("Amount", &ItemStack::Amount);
  }

  bool operator==(const ItemStack&) const = default;
};

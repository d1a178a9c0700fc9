#pragma once
// What core's pages and helpers ask of the data manager (DataManager, in data/): catalog and
// inventory lookups, the ball in use, and the record switches of the root configuration.
#include <cstdint>
#include <optional>

#include "core/ItemID.h"
#include "core/ItemStack.h"
#include "core/RecordOptions.h"

class ItemData;

class IPlayerRecord {
 public:
  // The data manager, when one is up.
  static IPlayerRecord* Get();

  // The catalog entry of an item; nullptr when it is not catalogued.
  virtual const ItemData* ItemDataOf(ItemID id) const = 0;
  // The player's stack of an item, created with amount 0 when never held. Valid until the
  // inventory next grows.
  virtual ItemStack* StackOf(ItemID id) = 0;
  // The player holds at least `stack.Amount` of its item; only reads the inventory.
  virtual bool Holds(const ItemStack& stack) = 0;
  // The ball the player rolls with.
  virtual ItemID BallInUse() = 0;
  // The skin number of a ball item; none when the item is not a catalogued ball.
  virtual std::optional<int32_t> BallSkinOf(ItemID ball) const = 0;
  // Record switches only count before the record is read.
  virtual bool IsRecordLoaded() const = 0;
  virtual void SetRecordOptions(RecordOptions options) = 0;

 protected:
  ~IPlayerRecord() = default;
};

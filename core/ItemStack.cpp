/*
 * Resolves a stack's catalog entry through the player record, giving nullptr while there is none.
 */
#include "core/ItemStack.h"

#include "core/IPlayerRecord.h"

const ::ItemData* ItemStack::ItemData() const {
  const IPlayerRecord* record = IPlayerRecord::Get();
  return record ? record->ItemDataOf(ItemID) : nullptr;
}

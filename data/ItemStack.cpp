/*
 * Finds a stack's item in the DataManager's catalog; nullptr without a manager or an entry.
 */
#include "data/ItemStack.h"

#include "data/DataManager.h"

const ::ItemData* ItemStack::ItemData() const {
  DataManager* manager = DataManager::Instance();
  return manager ? manager->GetItemDataByID(ItemID) : nullptr;
}

#include "ui/ItemStackShow.h"

#include <string>

#include "core/Extentions.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

RQ_REGISTER_COMPONENT(ItemStackShow)

void ItemStackShow::Show(const ItemStack& item) {
  if (const ItemData* data = Extentions::GetItemDataByItemID(item.ItemID)) {
    Extentions::SetSprite(icon.Get(), data->Icon());
  } else if (DataManager::Instance()) {
    const char* name = ItemIDName(item.ItemID);
    Log::ErrorF("ItemStackShow on \"{}\": the item {} has no catalog entry, so its icon cannot be shown",
                gameObject()->name, name ? name : std::to_string(static_cast<int>(item.ItemID)));
  }
  SetAmount(item.Amount);
}

void ItemStackShow::Show(const Pack& pack) {
  Extentions::SetSprite(icon.Get(), pack.Icon());
  if (pack.LstReward().empty()) {
    // Only a pack made in code can be empty (the catalog refuses them). The amount of the
    // pack shown before must not stay on screen as if it were this one's.
    Log::ErrorF("ItemStackShow on \"{}\": the pack \"{}\" gives nothing, so it has no amount to show",
                gameObject()->name, pack.NamePack());
    if (Text* label = txtAmount.Get()) label->SetText("");
    return;
  }
  SetAmount(pack.LstReward().front().Amount);
}

void ItemStackShow::SetAmount(int32_t amount) {
  if (Text* label = txtAmount.Get()) label->SetText(addBefor + std::to_string(amount));
}

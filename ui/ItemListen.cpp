#include "ui/ItemListen.h"

#include <string>
#include <utility>

#include "core/EventDispatcher.h"
#include "core/Extentions.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

RQ_REGISTER_COMPONENT(ItemListen)

namespace {

// Kept by the world, so a reset world has no shop until a shop page comes again.
struct ShopLink {
  std::function<void()> open;
};
std::function<void()>& ShopOpener() { return World::Get().Services().State<ShopLink>().open; }

std::string ItemName(ItemID id) {
  const char* name = ItemIDName(id);
  return name ? name : std::to_string(static_cast<int>(id));
}

}  // namespace

void ItemListen::SetShopOpener(std::function<void()> open) { ShopOpener() = std::move(open); }

bool ItemListen::HasShopOpener() { return static_cast<bool>(ShopOpener()); }

EventCallback<EventStruct::EventItemChange> ItemListen::Callback() {
  return EventCallback<EventStruct::EventItemChange>(this, &ItemListen::Show);
}

void ItemListen::Awake() {
  if (Button* plus = btn_Plus.Get()) {
    // Held weakly: the button may belong to another object and outlive this counter.
    Ref<ItemListen> self(this);
    plusListener = plus->onClick.AddListener([self] {
      if (ItemListen* listen = self.Get()) listen->OpenShop();
    });
  }
}

void ItemListen::OnEnable() {
  itemChanged = EventDispatcher::Connect(Callback());
  // Changes made while the counter was hidden (the shop page hides the home page) were not
  // heard; a counter that has already started catches up as it shows again.
  if (started) UpdateText();
}

void ItemListen::Start() {
  started = true;
  if (const ItemData* data = Extentions::GetItemDataByItemID(IdItem))
    Extentions::SetSprite(icon.Get(), data->Icon());
  else if (DataManager::Instance())
    Log::ErrorF("ItemListen on \"{}\": the item {} has no catalog entry, so its icon cannot be shown",
                gameObject()->name, ItemName(IdItem));
  UpdateText();
}

void ItemListen::OnDisable() { itemChanged.Reset(); }

void ItemListen::OnDestroy() {
  if (Button* plus = btn_Plus.Get()) plus->onClick.RemoveListener(plusListener);
}

void ItemListen::Show(const EventStruct::EventItemChange& record) {
  if (record.ItemID == IdItem || record.ItemID == ItemID::Free_Heart) UpdateText();
}

void ItemListen::UpdateText() {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  const ::PlayerData& player = data->PlayerData();
  std::string text;
  if (IdItem == ItemID::Heart && player.EnoughItem({ItemID::Free_Heart, 1})) {
    text = kInfinityText;
  } else {
    // Read without GetItemStackByID: showing a counter must not add stacks to the record.
    int32_t amount = 0;
    for (const ItemStack& stack : player.LstItem)
      if (stack.ItemID == IdItem) {
        amount = stack.Amount;
        break;
      }
    text = std::to_string(amount) + textAfter;
  }
  if (Text* label = txt_Amount.Get()) label->SetText(std::move(text));
}

void ItemListen::OpenShop() {
  // A copy: opening the shop may replace the opener while it runs.
  if (const std::function<void()> open = ShopOpener()) {
    open();
    return;
  }
  Log::WarningF("ItemListen on \"{}\": there is no shop page to open", gameObject()->name);
}

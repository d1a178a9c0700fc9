#include "level/CollectItemController.h"

#include <memory>

#include "data/ItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "level/CollectItemDisplay.h"

RQ_REGISTER_COMPONENT(CollectItemController)

void CollectItemController::Start() {
  // Copies made before the start (none are expected) are not counted as idle.
  queueItemDisplay.clear();
}

Transform* CollectItemController::GetRectTarget(ItemID id) const {
  return id == ItemID::Heart ? posHeart.Get() : posCoin.Get();
}

CollectItemDisplay* CollectItemController::GetQueue() {
  CollectItemDisplay* icon = nullptr;
  while (!icon && !queueItemDisplay.empty()) {
    icon = queueItemDisplay.front().Get();
    queueItemDisplay.pop_front();
  }
  if (!icon) {
    const CollectItemDisplay* pref = collecPref.Get();
    if (!pref) {
      Log::ErrorF("CollectItemController on \"{}\": no icon template (collecPref)", transform()->Path());
      return nullptr;
    }
    GameObject* copy = Instantiate(pref->gameObject(), transform());
    icon = copy ? copy->GetComponent<CollectItemDisplay>() : nullptr;
    if (!icon) return nullptr;
    icon->Init(this);
  }
  icon->gameObject()->SetActive(true);
  collectDisplay = icon;
  return icon;
}

void CollectItemController::Release(CollectItemDisplay* icon) {
  if (icon) queueItemDisplay.emplace_back(icon);
}

void CollectItemController::GetCollection(const ItemStack& itemStack, Vector3 positionWorld, Callback callback) {
  Fly(itemStack, positionWorld, /*fromInterface=*/false, std::move(callback));
}

void CollectItemController::GetColectionUI(const ItemStack& itemStack, Vector3 position, Callback callback) {
  Fly(itemStack, position, /*fromInterface=*/true, std::move(callback));
}

void CollectItemController::Fly(const ItemStack& itemStack, Vector3 from, bool fromInterface, Callback callback) {
  if (itemStack.Amount <= 0) return;
  Transform* target = GetRectTarget(itemStack.ItemID);
  if (!target) {
    // Nothing to fly to: the gain is still booked, just without the show.
    Log::ErrorF("CollectItemController on \"{}\": no counter for {}", transform()->Path(),
                ItemIDName(itemStack.ItemID) ? ItemIDName(itemStack.ItemID) : "this item");
    if (callback) callback();
    return;
  }
  const ItemData* data = itemStack.ItemData();
  const int icons = itemStack.Amount < kMaxIcons ? itemStack.Amount : kMaxIcons;
  // Icons that land in the same frame land in no fixed order: the gain is booked when the
  // last of them is down, whichever that is.
  auto waiting = std::make_shared<int>(icons);
  auto done = std::make_shared<Callback>(std::move(callback));
  Callback landed = [waiting, done] {
    if (--*waiting == 0 && *done) (*done)();
  };
  for (int i = 0; i < icons; ++i) {
    CollectItemDisplay* icon = GetQueue();
    if (!icon) {
      // No icon to show it with: the rest of the gain lands at once.
      *waiting -= icons - i - 1;
      landed();
      return;
    }
    icon->transform()->SetParent(target, /*worldPositionStays=*/false);
    if (fromInterface) {
      icon->MoveUI(data, {from.x, from.y}, landed);
    } else {
      icon->Move(data, from, landed);
    }
  }
}

void CollectItemController::Init() { World::Get().Services().Provide<ICollectCounter>(this); }

void CollectItemController::OnDestroy() {
  World::Get().Services().Withdraw<ICollectCounter>(this);
  Singleton::OnDestroy();
}

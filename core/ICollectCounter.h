#pragma once
// The level's collectibles counter (CollectItemController), for the pickups below it: a
// picked-up item flies from where it was to the counter, and `onArrive` runs when it lands
// (that is when the coin is credited).
#include <functional>

#include "core/ItemStack.h"
#include "engine/core/Math.h"

class ICollectCounter {
 public:
  virtual void GetCollection(const ItemStack& stack, Vector3 from, std::function<void()> onArrive) = 0;

 protected:
  ~ICollectCounter() = default;
};

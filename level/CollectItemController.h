#pragma once
// Flies small item icons to the counter that shows the item (coins to the coin counter,
// hearts to the heart counter); the counter bumps as each one lands. At most kMaxIcons fly
// for one gain, whatever its amount, and the caller's callback runs once, when the last of
// them has landed: the gain itself is booked by that callback, not by the flight.
//
// Icons are pooled: a landed icon is hidden and reused; the pool grows only when more
// icons fly at once than it holds.
//
// Points: GetCollection takes a point of the level (world units), GetColectionUI a point of
// the interface in screen pixels (y down from the top-left, as RectTransform::ScreenCenter
// gives it).
#include <deque>
#include <functional>

#include "core/ICollectCounter.h"
#include "core/Singleton.h"
#include "core/ItemStack.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Math.h"

class CollectItemDisplay;
class Transform;

class CollectItemController : public Singleton<CollectItemController>, public ICollectCounter {
  RQ_COMPONENT(CollectItemController)

 public:
  using Callback = std::function<void()>;

  static constexpr int kMaxIcons = 5;

  // The icon every flying copy is made from (best authored hidden).
  Ref<CollectItemDisplay> collecPref;
  Ref<Transform> posCoin;
  Ref<Transform> posHeart;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("collecPref", &CollectItemController::collecPref);
    f.Add("posCoin", &CollectItemController::posCoin);
    f.Add("posHeart", &CollectItemController::posHeart);
  }

  // A gain picked up in the level at `positionWorld`.
  void GetCollection(const ItemStack& itemStack, Vector3 positionWorld, Callback callback) override;

  // The pickups below the level find the counter in the world's services.
  void Init() override;
  void OnDestroy() override;
  // A gain handed out on the interface at the screen point `position`: the icons scatter
  // first, then fly.
  void GetColectionUI(const ItemStack& itemStack, Vector3 position, Callback callback);

  // An idle icon from the pool (a new one when it is empty), shown; nullptr without a template.
  CollectItemDisplay* GetQueue();
  // The heart counter for hearts, the coin counter for everything else.
  Transform* GetRectTarget(ItemID id) const;
  // Called by an icon that has landed.
  void Release(CollectItemDisplay* icon);

  const std::deque<Ref<CollectItemDisplay>>& QueueItemDisplay() const { return queueItemDisplay; }
  CollectItemDisplay* LastHandedOut() const { return collectDisplay.Get(); }

  void Start() override;

 private:
  void Fly(const ItemStack& itemStack, Vector3 from, bool fromInterface, Callback callback);

  std::deque<Ref<CollectItemDisplay>> queueItemDisplay;
  Ref<CollectItemDisplay> collectDisplay;
};

#pragma once
// One flying item icon of the collectible counter. It flies from where the item was
// gained onto its parent (the counter), which bumps as it lands; then it goes back to its
// controller's pool and calls the callback it was given, if any.
#include <functional>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class CollectItemController;
class Image;
class ItemData;

class CollectItemDisplay : public Component {
  RQ_COMPONENT(CollectItemDisplay)

 public:
  using Callback = std::function<void()>;

  // Seconds of the scatter before an interface flight.
  static constexpr float kScatterSeconds = 0.5f;

  Ref<Image> image;
  // Seconds of the flight onto the counter.
  float timeTarget = 0.6f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("image", &CollectItemDisplay::image);
    f.Add("timeTarget", &CollectItemDisplay::timeTarget);
  }

  void Init(CollectItemController* owner);
  CollectItemController* Controller() const { return controller.Get(); }
  // The item's catalog icon (the picture stays when the item has none).
  void SetItemDisplay(const ItemData* itemData);

  // From a point of the level (world units) straight onto the counter.
  void Move(const ItemData* itemData, Vector3 positionWorld, Callback callBack);
  // From a point of the interface (screen pixels): a random scatter, then onto the counter.
  void MoveUI(const ItemData* itemData, Vector2 position, Callback callBack);
  // The scatter: 40..99 interface units each way, either sign.
  Vector3 GetRandomVector();

  // The flight is bound to the icon's object, not to its being shown: hiding the HUD does
  // not lose a gain on its way to the counter.
  bool IsFlying() const { return tween.IsActive(); }

 private:
  // Puts the icon's pivot on a screen point, in its parent's layout.
  void PlaceAtScreen(Vector2 screen);
  void FlyHome(Callback callBack);
  void Arrive(Callback callBack);

  Ref<CollectItemController> controller;
  TweenHandle tween;
};

/*
 * Flies one item icon to the local origin of its parent. Both entry points set the sprite and
 * place the icon at its start; Move then goes straight to FlyHome, while MoveUI scatters first and
 * enters FlyHome when that tween completes. One tween handle holds whichever leg is running, and
 * the callback is handed from leg to leg until Arrive calls it.
 */
#include "level/CollectItemDisplay.h"

#include <random>

#include "data/ItemData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/CollecItemTarget.h"
#include "level/CollectItemController.h"

RQ_REGISTER_COMPONENT(CollectItemDisplay)

namespace {
// All icons draw from this one engine; its constant seed makes the sequence repeat from run to
// run.
std::minstd_rand& Random() {
  static std::minstd_rand engine(7919u);
  return engine;
}
}  // namespace

void CollectItemDisplay::Init(CollectItemController* owner) { controller = owner; }

void CollectItemDisplay::SetItemDisplay(const ItemData* itemData) {
  if (itemData && !itemData->Icon().empty())
    if (Image* picture = image.Get()) picture->SetSprite(itemData->Icon());
}


Vector3 CollectItemDisplay::GetRandomVector() {
  std::uniform_int_distribution<int> amount(40, 99);
  // The sign is drawn apart from the amount, so neither axis moves less than 40: 57 with sign 0
  // gives -57.
  std::uniform_int_distribution<int> sign(0, 1);
  std::minstd_rand& random = Random();
  const int x = amount(random) * (sign(random) ? 1 : -1);
  const int y = amount(random) * (sign(random) ? 1 : -1);
  return {static_cast<float>(x), static_cast<float>(y), 0.f};
}

void CollectItemDisplay::PlaceAtScreen(Vector2 screen) {
  RectTransform* layout = RectTransform::Ensure(gameObject());
  const Transform* parent = transform()->parent();
  const RectTransform::Frame frame = RectTransform::FrameOf(parent ? parent : transform());
  const std::optional<Vector2> local = frame.ScreenToLocal(screen);
  // A point that can't be mapped leaves the icon where it is, and the flight starts from there.
  if (!local) return;
  const Rect& r = frame.rect;
  // Local positions count from the anchor point: with r.x -50, width 100 and anchorMin.x 0 the
  // anchor is at -50, so a local x of 10 becomes 60.
  const Vector2 anchor{r.x + layout->anchorMin.x * r.width, r.y + layout->anchorMin.y * r.height};
  const Vector3 was = transform()->localPosition();
  transform()->SetLocalPosition({local->x - anchor.x, local->y - anchor.y, was.z});
}

void CollectItemDisplay::Move(const ItemData* itemData, Vector3 positionWorld, Callback callBack) {
  SetItemDisplay(itemData);
  if (const Camera* cam = Camera::main()) {
    PlaceAtScreen(cam->WorldToScreenPoint(positionWorld.xy(), Canvas::ScreenSize()));
  } else {
    // Without a camera the icon starts at its destination; the tween still runs, so the landing
    // and its callback still come.
    transform()->SetLocalPosition(Vector3::zero());
  }
  FlyHome(std::move(callBack));
}

void CollectItemDisplay::MoveUI(const ItemData* itemData, Vector2 position, Callback callBack) {
  SetItemDisplay(itemData);
  PlaceAtScreen(position);
  tween.Kill();
  Ref<CollectItemDisplay> self(this);
  tween = Tween::LocalMove(transform(), GetRandomVector(), kScatterSeconds)
              .SetRelative()
              .OnComplete([self, callBack = std::move(callBack)]() mutable {
                if (CollectItemDisplay* icon = self.Get()) icon->FlyHome(std::move(callBack));
              });
}

void CollectItemDisplay::FlyHome(Callback callBack) {
  tween.Kill();
  Ref<CollectItemDisplay> self(this);
  tween = Tween::LocalMove(transform(), Vector3::zero(), timeTarget)
              .SetEase(Ease::Linear)
              .OnComplete([self, callBack = std::move(callBack)] {
                Callback landed = callBack;  // the tween and its captures end during the landing
                if (CollectItemDisplay* icon = self.Get()) icon->Arrive(std::move(landed));
              });
}

void CollectItemDisplay::Arrive(Callback callBack) {
  if (const Transform* parent = transform()->parent())
    if (CollecItemTarget* counter = parent->gameObject()->GetComponent<CollecItemTarget>()) counter->GetItemCollection();
  // The icon is hidden and released before the callback runs, so the callback finds the flight
  // fully finished.
  gameObject()->SetActive(false);
  if (CollectItemController* owner = controller.Get()) owner->Release(this);
  if (callBack) callBack();
}

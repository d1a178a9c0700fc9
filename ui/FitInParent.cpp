#include "ui/FitInParent.h"

#include <algorithm>

#include "core/FadeInAnim.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

RQ_REGISTER_COMPONENT(FitInParent)

float FitInParent::FitScale(Vector2 size, Vector2 room, float margin) {
  if (size.x <= 0.f || size.y <= 0.f) return 1.f;
  const float k = std::min({1.f, (room.x - 2.f * margin) / size.x, (room.y - 2.f * margin) / size.y});
  return std::max(k, 0.1f);
}

void FitInParent::Fit() {
  Transform* parent = transform()->parent();
  const RectTransform* own = GetComponent<RectTransform>();
  if (!parent || !own) return;
  const Rect r = RectTransform::FrameOf(parent).rect;
  const Vector2 room{r.width, r.height};
  if (room != lastRoom) {
    lastRoom = room;
    fitted = FitScale(own->sizeDelta, room, margin);
    // A pop animation of this panel ends at the fitted scale.
    for (Transform* t = parent; t; t = t->parent())
      for (FadeInAnim* fade : t->gameObject()->GetComponents<FadeInAnim>())
        if (fade->scaleObject.Get() == transform()) {
          fade->rootScale = {fitted, fitted, 1.f};
          fade->haveSetRootScale = true;
        }
  }
  // While the scale moves (a pop running) it is the animation's; once it rests, it is ours.
  const float now = transform()->localScale().x;
  const bool moving = now != lastSeen;
  lastSeen = now;
  if (!moving && now != fitted) {
    transform()->SetLocalScale({fitted, fitted, 1.f});
    lastSeen = fitted;
  }
}

/*
 * Combines the enabled groups on an object and its ancestors into one opacity or one flag. The
 * three queries share a walk that starts at the object and goes upwards, ending early once a flag
 * is false or a group ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

RQ_REGISTER_COMPONENT(CanvasGroup)

namespace {

template <class F>
void ForEachGroup(const GameObject* object, F&& visit) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!visit(*g)) return;
      // This group has already counted; later groups on the same object are skipped along with the
      // ancestors.
      if (g->ignoreParentGroups) return;
    }
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float a = 1.f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    a *= Mathf::Clamp01(g.alpha);
    return true;
  });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    on = on && g.interactable;
    return on;
  });
  return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    on = on && g.blocksRaycasts;
    return on;
  });
  return on;
}

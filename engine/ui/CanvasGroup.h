#pragma once
// Settings for a whole branch of the UI at once: its opacity (multiplied into every
// widget below, e.g. a page fading in), whether its widgets take presses, and whether it
// catches pointers at all (off: pointers pass through to what lies beneath).
// A group with ignoreParentGroups starts afresh instead of combining with groups above it.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class CanvasGroup : public Component {
  RQ_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("alpha", &CanvasGroup::alpha);
    f.Add("interactable", &CanvasGroup::interactable);
    f.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    f.Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }

  // The combined effect of every group from `object` up to its canvas.
  static float EffectiveAlpha(const GameObject* object);
  static bool EffectiveInteractable(const GameObject* object);
  static bool EffectiveBlocksRaycasts(const GameObject* object);
};

#pragma once
// Reveals a reward with an animation: the reward stays hidden while the skeleton plays its
// opening animation once, then the opening sound plays, the reward appears and the skeleton
// is put away. The wait is in real time, so a reveal finishes while the game is paused.
//
// The skeleton and the reward display sit on objects of their own (usually children of
// this one), since each is shown and hidden on its own:
//   { "name": "Cell", "components": [ { "type": "ItemEffect", "skletonGraphic": "Cell/Chest",
//       "anim_Open": "Open", "itemShow": "Cell/Reward" } ],
//     "children": [ { "name": "Chest", ... SkeletonGraphic }, { "name": "Reward", ... ItemStackShow } ] }
#include <string>

#include "core/ItemStack.h"
#include "ui/ItemStackShow.h"
#include "data/Pack.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class ItemEffect : public Component {
  RQ_COMPONENT(ItemEffect)

 public:
  Ref<SkeletonGraphic> skletonGraphic;
  // The opening animation, played once on track 0.
  std::string anim_Open;
  Ref<ItemStackShow> itemShow;
  // The pending reveal.
  TweenHandle tween;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("skletonGraphic", &ItemEffect::skletonGraphic);
    f.Add("anim_Open", &ItemEffect::anim_Open);
    f.Add("itemShow", &ItemEffect::itemShow);
  }

  // Fills the reward display, then reveals it.
  void Show(const ItemStack& item);
  void Show(const Pack& pack);
  // Hides the reward and plays the opening animation; the reward appears when it is over
  // (at once when there is no animation to play).
  void ShowEffect();
  // Hides both the reward and the skeleton, ready for a later reveal; a reveal under way is
  // called off.
  void SetupBeforActive();

  void OnDisable() override;

 private:
  void Reveal();
};

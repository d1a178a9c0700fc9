#pragma once
// The popup that hands a ball to the player: the ball in its skin and a "congratulations"
// line. Claiming adds the ball to the inventory, makes it the ball in use and runs the
// continuation of whoever opened the popup (the reward page, the help-ball offer).
//
// Content: "animBall": the ball's SkeletonGraphic, "txt_Description": a Text,
// "btn_Claim": a Button. Kept by the page registry as its "rewardBall".
#include <functional>

#include "core/ItemStack.h"
#include "core/PageBase.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class RewardBall : public PageBase {
  RQ_COMPONENT(RewardBall)

 public:
  Ref<SkeletonGraphic> animBall;
  Ref<Text> txt_Description;
  Ref<Button> btn_Claim;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("animBall", &RewardBall::animBall);
    f.Add("txt_Description", &RewardBall::txt_Description);
    f.Add("btn_Claim", &RewardBall::btn_Claim);
  }

  void Init() override;
  // Opens the popup in front of every page for `item` (a ball stack); `callBack` may be empty.
  void Show(const ItemStack& item, std::function<void()> callBack);
  // Grants and selects the ball, closes, then runs the continuation.
  void Claim();

  const ItemStack& Item() const { return item; }

 private:
  ItemStack item;
  std::function<void()> callBack;
};

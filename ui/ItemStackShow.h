#pragma once
// An item's icon with an amount: a reward on the reward page, a slot of the lucky wheel.
// A pack is shown by its own picture and the amount of its first reward.
//
//   { "type": "ItemStackShow", "icon": "Reward/Icon", "txtAmount": "Reward/Amount",
//     "addBefor": "x" }
#include <string>

#include "core/ItemStack.h"
#include "data/Pack.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemStackShow : public Component {
  RQ_COMPONENT(ItemStackShow)

 public:
  Ref<Image> icon;
  Ref<Text> txtAmount;
  // Put before the amount (a multiplication sign, a plus).
  std::string addBefor;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("icon", &ItemStackShow::icon);
    f.Add("txtAmount", &ItemStackShow::txtAmount);
    f.Add("addBefor", &ItemStackShow::addBefor);
  }

  // The item's catalog icon and the stack's amount.
  void Show(const ItemStack& item);
  // The pack's icon and the amount of its first reward.
  void Show(const Pack& pack);

 private:
  void SetAmount(int32_t amount);
};

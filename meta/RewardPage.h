#pragma once
// The popup through which rewards reach the player outside a level (shop packs, the daily
// reward, the lucky wheel). One reward is shown large; several fill a grid one cell at a
// time. A ball among them is handed over by the ball popup, and the reveal waits until the
// player has claimed it. The player then claims the rewards as they are or, when the caller
// allows it, doubles them for a rewarded video; the icons fly to their counters and the
// rewards are credited when the last one lands.
//
// A list of packs stands for the first reward of each pack: only that stack is credited.
//
// Content (kept by the page registry as its "rewardPage"):
//   "objDisplayStyle": DisplayObjects [single view, grid], "showOneItem": ItemStackShow,
//   "lstItemEffect": the grid's ItemEffect cells (at least ten), "btn_Claim", "btn_ClaimAds",
//   "btn_NoThanks": Buttons, "borderCountDown": Image (filled), "btnStyle": DisplayObjects
//   [set with doubling, set without], "gridlayout": GridLayout, "time_RenderReward": 0.5.
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/DisplayObjects.h"
#include "core/ItemStack.h"
#include "core/PageBase.h"
#include "data/Pack.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "ui/ItemEffect.h"
#include "ui/ItemStackShow.h"

class RewardBall;

class RewardPage : public PageBase {
  RQ_COMPONENT(RewardPage)

 public:
  // How long the countdown ring runs before the claim-without-doubling button shows.
  static constexpr float kNoThanksSeconds = 3.f;

  Ref<DisplayObjects> objDisplayStyle;
  Ref<ItemStackShow> showOneItem;
  std::vector<Ref<ItemEffect>> lstItemEffect;
  Ref<Button> btn_Claim;
  Ref<Button> btn_ClaimAds;
  Ref<Button> btn_NoThanks;
  Ref<Image> borderCountDown;
  Ref<DisplayObjects> btnStyle;
  Ref<GridLayout> gridlayout;
  float time_RenderReward = 0.5f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("objDisplayStyle", &RewardPage::objDisplayStyle);
    f.Add("showOneItem", &RewardPage::showOneItem);
    f.Add("lstItemEffect", &RewardPage::lstItemEffect);
    f.Add("btn_Claim", &RewardPage::btn_Claim);
    f.Add("btn_ClaimAds", &RewardPage::btn_ClaimAds);
    f.Add("btn_NoThanks", &RewardPage::btn_NoThanks);
    f.Add("borderCountDown", &RewardPage::borderCountDown);
    f.Add("btnStyle", &RewardPage::btnStyle);
    f.Add("gridlayout", &RewardPage::gridlayout);
    f.Add("time_RenderReward", &RewardPage::time_RenderReward);
  }

  void Init() override;
  void OnDisable() override;

  void Show(std::span<const ItemStack> items, bool canx2);
  void Show(std::span<const Pack> packs, bool canx2);

  // Claims as shown (btn_Claim, btn_NoThanks).
  void Claim();
  // Claims doubled after a rewarded video; a video not watched leaves the page as it is.
  void ClaimAds();
  // Flies the stacks to their counters and credits them all when the last one lands.
  void GetReward(const std::vector<ItemStack>& lstItemStack);
  // Sets the grid for `amount` rewards.
  void AutoSize(int amount);

  bool IsLstItem() const { return isLstItem; }
  bool CanX2() const { return canx2; }
  bool IsKeepStop() const { return isKeepStop; }
  bool IsRevealing() const { return revealing; }
  // The stacks a claim credits: the items, or the first reward of every pack.
  std::vector<ItemStack> ClaimStacks() const;

 private:
  void ShowTypeOne(const ItemStack& item, const Pack* pack);
  void ShowTypeTwo(int count);
  Routine ShowItemEffect();
  void ShowButton();
  void StopAll();
  // The reward at `index` as a stack (for a pack: its first reward).
  ItemStack RewardAt(size_t index) const;
  int RewardCount() const;
  RewardBall* BallPopup() const;

  std::vector<ItemStack> lstItem;
  std::vector<Pack> lstPack;
  bool isLstItem = true;
  bool canx2 = false;
  bool isKeepStop = false;
  // Built once: every step of the reveal waits the same.
  std::optional<WaitRealtime> timewait_Render;
  RoutineHandle reveal;
  bool revealing = false;
  TweenHandle tween;
};

#pragma once
// Offered on the home screen after a level in which the player freed a caged ball: the ball
// is his for a rewarded video. Whatever the player does, the page's continuation runs in
// the end (through the ball popup when he gets the ball), so the home screen's queue of
// popups goes on.
//
// Content: "anim": SkeletonGraphic, "btn_get", "btn_NoThanks": Buttons, "background": the
// countdown Image (filled).
#include <functional>

#include "core/ItemID.h"
#include "core/PageBase.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/ComponentType.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class BallHelpPage : public PageBase {
  RQ_COMPONENT(BallHelpPage)

 public:
  static constexpr float kCountdownSeconds = 3.f;

  Ref<SkeletonGraphic> anim;
  Ref<Button> btn_get;
  Ref<Button> btn_NoThanks;
  Ref<Image> background;
  ItemID itemID = ItemID::None;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("anim", &BallHelpPage::anim);
    f.Add("btn_get", &BallHelpPage::btn_get);
    f.Add("btn_NoThanks", &BallHelpPage::btn_NoThanks);
    f.Add("background", &BallHelpPage::background);
  }

  void Init() override;
  void OnDisable() override;
  void Show(ItemID ball, std::function<void()> callback);
  void ShowButton();
  void GetSkin();
  void NoThansk();

 private:
  void RunCallback();
  std::function<void()> callback;
  TweenHandle tween;
};

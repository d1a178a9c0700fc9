#pragma once
// Offered on the home screen after a run with a tried ball: buy it for its price. The
// no-thanks button appears after a short countdown.
//
// Content: "animBall": SkeletonGraphic, "txtDescription", "txtPrice": Texts,
// "backGroundCountDown": Image (filled), "btn_Buy", "btn_NoThanks": Buttons.
#include <functional>

#include "core/ItemID.h"
#include "core/PageBase.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/ComponentType.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIManager;

class BallSuggest : public PageBase {
  RQ_COMPONENT(BallSuggest)

 public:
  static constexpr float kCountdownSeconds = 3.f;

  Ref<SkeletonGraphic> animBall;
  Ref<Text> txtDescription;
  Ref<Text> txtPrice;
  Ref<Image> backGroundCountDown;
  Ref<Button> btn_Buy;
  Ref<Button> btn_NoThanks;
  ItemID ballID = ItemID::None;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("animBall", &BallSuggest::animBall);
    f.Add("txtDescription", &BallSuggest::txtDescription);
    f.Add("txtPrice", &BallSuggest::txtPrice);
    f.Add("backGroundCountDown", &BallSuggest::backGroundCountDown);
    f.Add("btn_Buy", &BallSuggest::btn_Buy);
    f.Add("btn_NoThanks", &BallSuggest::btn_NoThanks);
  }

  void Init() override;
  void OnDisable() override;
  void Init(UIManager* ui) { uiManager = ui; }
  void Show(ItemID ball, std::function<void()> callBack);
  void ShowNoThanks();
  // Buys the ball and makes it the ball in use; short of coins the page stays.
  void BuyBall();
  void OnClose();
  void SetLast();

 private:
  void Close();
  UIManager* uiManager = nullptr;
  std::function<void()> callBack;
  TweenHandle tween;
};

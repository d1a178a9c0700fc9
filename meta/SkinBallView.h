#pragma once
// The skin page's detail panel for the chosen ball: its name, and either the buy state
// (buy for the price, try for a video), the select button, or the in-use state.
//
// Content: "anim": SkeletonGraphic, "objButton": DisplayObjects [buy, select, in use],
// "btn_Use", "btn_Try", "btn_Buy": Buttons, "txt_Price", "txt_Name": Texts,
// "bgButtonBuy": DisplayObjects [affordable, too dear].
#include "core/DisplayObjects.h"
#include "core/ItemID.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class SkinPage;

class SkinBallView : public Component {
  RQ_COMPONENT(SkinBallView)

 public:
  Ref<SkeletonGraphic> anim;
  Ref<DisplayObjects> objButton;
  Ref<Button> btn_Use;
  Ref<Button> btn_Try;
  Ref<Button> btn_Buy;
  Ref<Text> txt_Price;
  Ref<Text> txt_Name;
  Ref<DisplayObjects> bgButtonBuy;
  ItemID idBall = ItemID::None;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("anim", &SkinBallView::anim);
    f.Add("objButton", &SkinBallView::objButton);
    f.Add("btn_Use", &SkinBallView::btn_Use);
    f.Add("btn_Try", &SkinBallView::btn_Try);
    f.Add("btn_Buy", &SkinBallView::btn_Buy);
    f.Add("txt_Price", &SkinBallView::txt_Price);
    f.Add("txt_Name", &SkinBallView::txt_Name);
    f.Add("bgButtonBuy", &SkinBallView::bgButtonBuy);
  }

  void Awake() override;
  void Init(SkinPage* page);
  void Show(ItemID ball);
  void UpdateView();
  void BuyBall();
  void TryBall();
  void HanderTryBall(bool result);
  void UseBall();

 private:
  Ref<SkinPage> skinPage;
};

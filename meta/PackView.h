#pragma once
// One pack of the shop: its picture, name, description and price, and a buy button that
// is disabled while the player already holds every one-time item of the pack (endless
// hearts, all skins).
//
// Content: "icon": Image, "txt_Name", "txt_Descript", "txt_Price": Texts, "btn_Buy": Button,
// "obj_ADS": the video mark, "bg_btn_disable": cover of the disabled button (optional).
#include "core/EventDispatcher.h"
#include "core/EventStruct.h"
#include "data/Pack.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ShopCS;

class PackView : public Component {
  RQ_COMPONENT(PackView)

 public:
  Ref<Image> icon;
  Ref<Text> txt_Name;
  Ref<Text> txt_Descript;
  Ref<Text> txt_Price;
  Ref<Button> btn_Buy;
  Ref<GameObject> obj_ADS;
  Ref<GameObject> bg_btn_disable;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("icon", &PackView::icon);
    f.Add("txt_Name", &PackView::txt_Name);
    f.Add("txt_Descript", &PackView::txt_Descript);
    f.Add("txt_Price", &PackView::txt_Price);
    f.Add("btn_Buy", &PackView::btn_Buy);
    f.Add("obj_ADS", &PackView::obj_ADS);
    f.Add("bg_btn_disable", &PackView::bg_btn_disable);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init(const Pack& pack, ShopCS* shop);
  void Show();
  void SetBtnActive();
  void Buy();
  // Hands the pack's rewards to the reward page, which credits them when claimed.
  void BuyComplate();
  void BuyFail() {}
  void EventItemChanger(const EventStruct::EventItemChange& e);

  const Pack& Model() const { return model; }
  bool IsBound() const { return bound; }

 private:
  Pack model;
  bool bound = false;
  // The shop that made this view (the shop outlives its views).
  ShopCS* shopCS = nullptr;
  EventConnection itemChanged;
};

#pragma once
// The ball on the home page: the ball in use in its skin, with arrows that step through
// every ball of the catalog (wrapping at both ends) and the buttons of the shown ball:
// buy it (or try it for a video), select it, or the in-use marker.
//
// Content: "_skeletonGraphic", "btn_Left", "btn_right", "btn_Buy", "btn_Try", "btn_Use",
// "btn_Using", "managerBtn" (0 buy and try, 1 select, 2 in use), "priceShow".
#include <string>

#include "core/EventStruct.h"
#include "data/ItemID.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class Button;
class DisplayObjects;
class HomeCS;
class SkeletonGraphic;
class Text;

class UIHomeBall : public Component {
  RQ_COMPONENT(UIHomeBall)

 public:
  Ref<SkeletonGraphic> _skeletonGraphic;
  Ref<Button> btn_Left;
  Ref<Button> btn_right;
  Ref<Button> btn_Buy;
  Ref<Button> btn_Try;
  Ref<Button> btn_Use;
  Ref<Button> btn_Using;
  Ref<DisplayObjects> managerBtn;
  Ref<Text> priceShow;
  Ref<HomeCS> home;
  ItemID curItemBall = ItemID::Ball_0;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("_skeletonGraphic", &UIHomeBall::_skeletonGraphic);
    f.Add("btn_Left", &UIHomeBall::btn_Left);
    f.Add("btn_right", &UIHomeBall::btn_right);
    f.Add("btn_Buy", &UIHomeBall::btn_Buy);
    f.Add("btn_Try", &UIHomeBall::btn_Try);
    f.Add("btn_Use", &UIHomeBall::btn_Use);
    f.Add("btn_Using", &UIHomeBall::btn_Using);
    f.Add("managerBtn", &UIHomeBall::managerBtn);
    f.Add("priceShow", &UIHomeBall::priceShow);
  }

  void Init(HomeCS* owner);
  // The ball in use.
  void Show();
  void Show(ItemID idBall);
  void ChangeAnimation(const std::string& animationName);
  void NextIDBall(int nextID);
  void BuyBall();
  void TryBall();
  void HanderTryBall(bool result);
  void UseBall();
  void HanderChangeBall(const EventStruct::ChangeBall& record);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool videoPending = false;
};

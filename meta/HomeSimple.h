#pragma once
// A plain home page: the game's title and one big button that starts the current level
// through the level flow. It stands in for the full home page with its meta game.
//
// Content: "btn_Start": the start button, "ballView": the ball's skeleton (optional), shown
// in the skin of the ball in use; "btn_Skin", "btn_Shop" (optional) open those pages. After a
// level it offers the ball freed from a cage, then the ball that was tried.
#include "core/EventDispatcher.h"
#include "core/PageBase.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/content/ComponentType.h"
#include "engine/ui/Button.h"

class HomeSimple : public PageBase {
  RQ_COMPONENT(HomeSimple)

 public:
  Ref<Button> btn_Start;
  Ref<SkeletonRenderer> ballView;
  Ref<Button> btn_Skin;
  Ref<Button> btn_Shop;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("btn_Start", &HomeSimple::btn_Start);
    f.Add("ballView", &HomeSimple::ballView);
    f.Add("btn_Skin", &HomeSimple::btn_Skin);
    f.Add("btn_Shop", &HomeSimple::btn_Shop);
  }

  void Init() override;
  void Show() override;
  // Starts the current level: one heart is spent, or the "Dont Enough Heart" notice shows.
  void OnClickStart();

 private:
  void ShowBallInUse();
  void RunResultOffers();
  EventConnection ballChanged;
  bool offersRun = false;
};

#pragma once
// STAND-IN for the ad placement controller, holding only what the loading screen asks of
// it: whether an app-open advert is loaded, showing it, and the flag that holds the
// loading bar while one is on screen. The real placement rules replace this class.
#include "core/IAdverts.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class AdsManager : public Component, public IAdverts {
  RQ_COMPONENT(AdsManager)

 public:
  // True while the consent dialogue is being prepared and after an app-open advert has
  // been shown; the loading screen waits while it is set.
  bool isShowAOAWithLoadingAds = false;
  // Stand-in state: an app-open advert is ready to be shown.
  bool appOpenLoaded = false;
  // Stand-in state: app-open adverts shown so far.
  int appOpenShown = 0;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("appOpenLoaded", &AdsManager::appOpenLoaded);
  }

  // The live controller, or nullptr (callers skip the advert then).
  static AdsManager* Instance();

  bool IsAdAvailable() const override { return appOpenLoaded; }
  // Shows the loaded app-open advert, if there is one.
  void ShowAdIfAvailable() override;

  bool IsShowingAppOpenAtLoading() const override { return isShowAOAWithLoadingAds; }
  // Boot finds the rules in the world's services while they are enabled.
  void OnEnable() override;
  void OnDisable() override;
};

#include "ads/AdsManager.h"

#include "engine/core/World.h"

RQ_REGISTER_COMPONENT(AdsManager)

AdsManager* AdsManager::Instance() { return FindObjectOfType<AdsManager>(); }

void AdsManager::ShowAdIfAvailable() {
  if (!appOpenLoaded) return;
  appOpenLoaded = false;
  ++appOpenShown;
  isShowAOAWithLoadingAds = true;
}

void AdsManager::OnEnable() { World::Get().Services().Provide<IAdverts>(this); }

void AdsManager::OnDisable() { World::Get().Services().Withdraw<IAdverts>(this); }

/*
 * On waking, fills openers of the HomeCS on the same object with MetaPageOpeners functions, which
 * its buttons and popup queue then call; with no HomeCS it logs an error and stops.
 */
#include "meta/HomeMetaPages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "meta/HomeCS.h"
#include "meta/MetaPageOpeners.h"

RQ_REGISTER_COMPONENT(HomeMetaPages)

void HomeMetaPages::Awake() {
  HomeCS* home = GetComponent<HomeCS>();
  if (!home) {
    Log::ErrorF("HomeMetaPages {}: no HomeCS on this object", transform()->Path());
    return;
  }
  home->pages.skin = &MetaPageOpeners::OpenSkin;
  home->pages.shop = &MetaPageOpeners::OpenShop;
  home->pages.dailyReward = &MetaPageOpeners::OpenDailyReward;
  home->pages.spin = &MetaPageOpeners::OpenSpin;
  home->pages.ballHelp = &MetaPageOpeners::OfferBallHelp;
  // ItemID::None takes the freed ball's place, so this call offers just the tried one.
  home->pages.ballSuggest = [](ItemID ball, MetaPageOpeners::Action next) {
    MetaPageOpeners::RunResultOffers(ItemID::None, ball, std::move(next));
  };
}

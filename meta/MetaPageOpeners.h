#pragma once
// How the home page opens the skin, shop, daily reward and spin pages and queues the two ball offers. Each
// opener finds its page in the page registry; with no registry or no such page it does
// nothing, and a popup runs `next` at once so the home page's queue goes on.
//
//   home.pages.skin = MetaPageOpeners::OpenSkin;
//   home.pages.ballHelp = MetaPageOpeners::OfferBallHelp;
#include <functional>

#include "core/ItemID.h"

class MetaPageOpeners {
 public:
  using Action = std::function<void()>;

  static void OpenSkin();
  static void OpenShop();
  static void OpenDailyReward();
  static void OpenSpin();
  // The ball freed from a cage in the last level, for a rewarded video.
  static void OfferBallHelp(ItemID ball, Action next);
  // The ball tried in the last run, for its price.
  static void SuggestBall(ItemID ball, Action next);
  // The offers due after a level, one after the other: the freed ball (when it is a ball
  // the player still lacks), then the tried ball (when it is still not owned and sold for
  // coins), then `done`.
  static void RunResultOffers(ItemID freedBall, ItemID triedBall, Action done);
};

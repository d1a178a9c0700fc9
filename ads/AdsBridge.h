#pragma once
// The advert requests of the level flow and the pages, in one place: each goes to the
// advert controller (AdsManager) when it is present and is recorded for tests and the
// headless summary. Without a controller nothing is shown, the consent check answers
// nothing and a rewarded video reports failure at once.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdNetworkSim.h"

class AdsBridge {
 public:
  // Length of a watched video on the desktop's network, in seconds of real time (it plays
  // under the pause page).
  static constexpr float kVideoSeconds = AdNetworkSim::kVideoSeconds;

  // Seconds (at 60 frames a second) until a request that finds no video answers false.
  static constexpr float kNoVideoSeconds = 5.f;

  struct InterstitialRequest {
    bool isInGame = false;
    bool isReplay = false;
    std::string namemethod;
  };

  // The ad placement controller exists in the running game.
  static bool HasController();

  static void showIntertital(bool isInGame, bool isReplay, std::string_view namemethod);
  // Calls back with true when the level asks for consent again (the caller then skips its
  // interstitial).
  static void CheckReloadCMP_With_Level(int level, std::function<void(bool)> callback);
  // Calls back with true once the video was watched (or closed after it started), with false
  // when none became available in time, and never while offline.
  static void ShowVideoReward(std::function<void(bool)> callback);
  static void showBanner();
  static void HideBanner();

  static const std::vector<InterstitialRequest>& InterstitialRequests();
  static int VideoRequests();
  // false: no video ever becomes available (the request runs out and reports false);
  // true or nullopt: videos load and play to their end.
  static void SetVideoResultForTests(std::optional<bool> watched);
  static void ClearForTests();
};

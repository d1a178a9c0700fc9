#pragma once
// STAND-IN for the advert rules the level asks for: an interstitial after a result or a
// pause-page action, the consent check of a level, and the rewarded video that pays for a
// skip. The operations carry the names the placement controller will have, so moving them
// onto it later changes only this file.
//
// Until then:
//  - interstitials are only recorded (nothing is shown);
//  - the consent check answers false at once (no consent dialogue to reload);
//  - a rewarded video "plays" for kVideoSeconds of real time and then reports success
//    (tests pin the outcome with SetVideoResultForTests).
// Every request needs the ad placement controller (AdsManager) to be present, as the real
// rules will: without it nothing is recorded and a video reports failure at once.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AdsBridge {
 public:
  // Length of the simulated video, in seconds of real time (it plays under the pause page).
  static constexpr float kVideoSeconds = 1.f;

  struct InterstitialRequest {
    bool isInGame = false;
    bool isReplay = false;
    std::string namemethod;
  };

  // The ad placement controller exists in the running game.
  static bool HasController();

  static void showIntertital(bool isInGame, bool isReplay, std::string_view namemethod);
  // Calls back with true when the level needs the consent dialogue again (the caller then
  // skips its interstitial).
  static void CheckReloadCMP_With_Level(int level, std::function<void(bool)> callback);
  // Calls back once with true when the video was watched to its end.
  static void ShowVideoReward(std::function<void(bool)> callback);

  static const std::vector<InterstitialRequest>& InterstitialRequests();
  static int VideoRequests();
  // nullopt: the default outcome (success).
  static void SetVideoResultForTests(std::optional<bool> watched);
  static void ClearForTests();
};

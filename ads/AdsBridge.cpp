/*
 * Notes advert requests in state held by the running world and answers them itself. AdsManager is
 * consulted for its presence alone: with one, interstitials are recorded, the consent check
 * answers false and a video answers after a fixed delay.
 */
#include "ads/AdsBridge.h"

#include "ads/AdsManager.h"
#include "core/RootManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace {
struct State {
  std::vector<AdsBridge::InterstitialRequest> interstitials;
  int videos = 0;
  std::optional<bool> videoResult;
};
// Belongs to the running world, so a reset world starts with none.
State& S() { return World::Get().Services().State<State>(); }
}  // namespace

bool AdsBridge::HasController() { return AdsManager::Instance() != nullptr; }

void AdsBridge::showIntertital(bool isInGame, bool isReplay, std::string_view namemethod) {
  if (!HasController()) return;
  S().interstitials.push_back({isInGame, isReplay, std::string(namemethod)});
  Log::InfoF("ADS: interstitial asked for (inGame={}, replay={}, {})", isInGame, isReplay, namemethod);
}

// With a controller the callback runs before this returns, whatever the level; without one it is
// not called, so a caller must not wait on it.
void AdsBridge::CheckReloadCMP_With_Level(int level, std::function<void(bool)> callback) {
  if (!HasController()) return;
  if (callback) callback(false);
}

void AdsBridge::ShowVideoReward(std::function<void(bool)> callback) {
  if (!HasController()) {
    Log::Warning("ADS: no ad placement controller; the rewarded video is not available");
    if (callback) callback(false);
    return;
  }
  ++S().videos;
  const RootManager* root = RootManager::Instance();
  // Settled at the request, so changing the test result during the wait does not alter this
  // answer. `isTestADS` outranks a forced false, and no forced result counts as watched.
  const bool watched = (root && root->isTestADS) || S().videoResult.value_or(true);
  // Real time lets the delay run out while game time is paused.
  Tween::DelayedCall(
      kVideoSeconds,
      [callback = std::move(callback), watched] {
        if (callback) callback(watched);
      },
      /*realTime=*/true);
}

const std::vector<AdsBridge::InterstitialRequest>& AdsBridge::InterstitialRequests() { return S().interstitials; }
int AdsBridge::VideoRequests() { return S().videos; }
void AdsBridge::SetVideoResultForTests(std::optional<bool> watched) { S().videoResult = watched; }

void AdsBridge::ClearForTests() {
  S().interstitials.clear();
  S().videos = 0;
  S().videoResult.reset();
}

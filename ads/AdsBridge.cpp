#include "ads/AdsBridge.h"

#include "ads/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
struct State {
  std::vector<AdsBridge::InterstitialRequest> interstitials;
  int videos = 0;
};
// Belongs to the running world, so a reset world starts with none.
State& S() { return World::Get().Services().State<State>(); }
}  // namespace

bool AdsBridge::HasController() { return AdsManager::Instance() != nullptr; }

void AdsBridge::showIntertital(bool isInGame, bool isReplay, std::string_view namemethod) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  S().interstitials.push_back({isInGame, isReplay, std::string(namemethod)});
  ads->showIntertital(isInGame, isReplay, namemethod);
}

void AdsBridge::CheckReloadCMP_With_Level(int level, std::function<void(bool)> callback) {
  if (AdsManager* ads = AdsManager::Instance()) ads->CheckReloadCMP_With_Level(level, std::move(callback));
}

void AdsBridge::ShowVideoReward(std::function<void(bool)> callback) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) {
    Log::Warning("ADS: no ad placement controller; the rewarded video is not available");
    if (callback) callback(false);
    return;
  }
  ++S().videos;
  ads->ShowVideoReward(std::move(callback));
}

void AdsBridge::showBanner() {
  if (AdsManager* ads = AdsManager::Instance()) ads->showBanner();
}

void AdsBridge::HideBanner() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

const std::vector<AdsBridge::InterstitialRequest>& AdsBridge::InterstitialRequests() { return S().interstitials; }
int AdsBridge::VideoRequests() { return S().videos; }

void AdsBridge::SetVideoResultForTests(std::optional<bool> watched) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  ads->Network().videoNeverAvailable = watched.has_value() && !*watched;
  if (ads->Network().videoNeverAvailable)
    ads->Network().DropVideoForTests();
  else
    ads->Network().LoadVideo();
}

void AdsBridge::ClearForTests() {
  S().interstitials.clear();
  S().videos = 0;
}

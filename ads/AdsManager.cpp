/*
 * Decides when adverts may appear and keeps the network supplied with loaded ones. `Awake` wires
 * the notices and reads the settings, then `Start` settles consent, and both outcomes lead through
 * `ConsentFinished` to the first loads. Later, requests check the level bands or a timed gate
 * before calling the network, which answers through `OnNotice`. Notices can arrive inside a
 * network call, so the handler mostly sets flags that `Update` acts on in the next frame. A
 * rewarded video's callback waits in `onComplete` until one of those steps answers or drops it.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/Attribution.h"
#include "ads/HandleAnalytics.h"
#include "core/ILevelFlow.h"
#include "core/RootManager.h"
#include "core/UtilGame.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"

RQ_REGISTER_COMPONENT(AdsManager)

namespace {
// In this mode interstitials and banners are skipped and a rewarded video answers true at once. A
// missing RootManager counts as normal play.
bool TestAds() {
  const RootManager* root = RootManager::Instance();
  return root && root->isTestADS;
}

// Strips spaces and tabs only; a line break stays and makes the number parse fail.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Entry b of a band list; a list shorter than the level bands repeats its last entry
// rather than reading past its end.
int BandValue(const std::vector<int>& list, int b, int fallback) {
  if (list.empty()) return fallback;
  // Clamps at both ends: with {60, 40}, band 3 gives 40 and band -1 gives 60.
  return list[std::min<size_t>(static_cast<size_t>(std::max(b, 0)), list.size() - 1)];
}
}  // namespace

AdsManager* AdsManager::Instance() { return FindObjectOfType<AdsManager>(); }

// All or nothing: `out` is written only when every piece is a whole number. "1, 5,12" gives {1, 5,
// 12}, while "", "1,,5", "5," and "3x" return false and leave `out` as it was.
bool AdsManager::ConvertStringToInt(std::string_view value, std::vector<int>& out) {
  std::vector<int> parsed;
  size_t start = 0;
  while (true) {
    size_t comma = value.find(',', start);
    std::string_view piece = Trim(value.substr(start, comma == std::string_view::npos ? value.npos : comma - start));
    int n = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
    // The end check refuses trailing characters; `ec` also catches a number too large for int.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return false;
    parsed.push_back(n);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  out = std::move(parsed);
  return true;
}

// Bad text gives an empty list here, so use the other overload where failure must be told apart.
std::vector<int> AdsManager::ConvertStringToInt(std::string_view value) {
  std::vector<int> out;
  ConvertStringToInt(value, out);
  return out;
}

// Gives the last entry not above the level, which needs an ascending list. With {2, 10, 20}, level
// 12 gives band 1. A level below the first entry also gives band 0, so callers must check for that
// themselves.
int AdsManager::GetIndexData(int level, const std::vector<int>& data) {
  int band = 0;
  for (size_t i = 0; i < data.size(); ++i)
    if (data[i] <= level) band = static_cast<int>(i);
  return band;
}

// Tells whether a level is due within its band. A count of 0 means the band's first level alone,
// -1 every level, any other negative none, and a positive count every nth level: from level 10
// with count 3 that is 10, 13, 16.
bool AdsManager::checkCountLevelShowAds(int CurrentLevel, int levelCountAds, int levelMin) {
  const int d = CurrentLevel - levelMin;
  if (levelCountAds == 0) return d == 0;
  if (levelCountAds == -1) return true;
  if (levelCountAds < 0) return false;
  return d % levelCountAds == 0;
}

// Answers 0 when no level flow is registered, which `CheckedShowAD` treats as level 1.
int AdsManager::CurLevel() const {
  if (auto* flow = World::Get().Services().Get<ILevelFlow>()) return flow->CurLevelIndex();
  return 0;
}

// Applies one of two rules. Outside a level the timed gate alone decides; inside a level the bands
// decide and the gate is ignored. With levels {5, 20} and counts {2, 1}, level 9 is due (4 past 5,
// divisible by 2), level 8 is not, and from 20 on every level is.
bool AdsManager::CheckedShowAD(bool isInGame, bool /*isWin*/) {
  int level = CurLevel();
  if (level < 2) level = 1;
  const int b = GetIndexData(level, SettingLevel);
  // Refreshed before any return, so even a refused request sets the wait that the next
  // `RestartGates` uses.
  ADtimeNormal = BandValue(SettingTimeNormal, b, ADtimeNormal);
  const int count = BandValue(SettingPlay, b, 2);
  const int first = SettingLevel.empty() ? 2 : SettingLevel[0];
  const int levelMin = BandValue(SettingLevel, b, first);
  if (!isInGame) return isCanShowAD;
  if (level < first || level < levelMin) return false;
  // The first advert level shows one whatever its count says, even a negative count that would
  // otherwise refuse it.
  if (level == first) return true;
  return checkCountLevelShowAds(level, count, levelMin);
}

void AdsManager::showIntertital(bool isInGame, bool isReplay, std::string_view namemethod) {
  if (!UtilGame::IsConnectionNetwork() || TestAds()) return;
  // A request that finds nothing loaded is given up, not queued; it only starts a load that a
  // later request can use.
  if (!network.IsInterstitialReady()) {
    network.LoadInterstitial();
    return;
  }
  if (CheckedShowAD(isInGame, false)) {
    Log::InfoF("ADS: interstitial at level {} ({}{})", CurLevel(), namemethod, isReplay ? ", replay" : "");
    // Set before the call because the network answers inside it: a failed show clears the flag,
    // and setting it afterwards would leave it stuck and block resume adverts.
    isShowingIntertitial = true;
    network.ShowInterstitial();
  }
}

// Takes over `onComplete`, replacing a callback still waiting there.
void AdsManager::ShowVideoReward(std::function<void(bool)> action) {
  onComplete = action;
  if (TestAds()) {
    onComplete = nullptr;
    if (action) action(true);
    return;
  }
  if (!UtilGame::IsConnectionNetwork()) {
    Log::Info("ADS: offline; the rewarded video is not requested");
    // Forgotten without an answer, so a video that closes later cannot call it.
    onComplete = nullptr;
    return;
  }
  if (network.IsVideoAvailable()) {
    ShowVideoNow();
    return;
  }
  loadingAdsShown = true;
  waiting = true;
  watchVideoSucc = false;
  waitBudget = kVideoWaitSeconds;
  // No notice follows this load; `Update` polls for the video while `waiting` is set and opens it
  // or runs out the budget.
  network.LoadVideo();
}

void AdsManager::ShowVideoNow() {
  waiting = false;
  // Assumes the video will be watched, so `CloseVideo` leaves the callback for `CompleteVideo` to
  // answer true. A `VideoSkipped` notice takes this back.
  watchVideoSucc = true;
  loadingAdsShown = false;
  isShowingVideoReweard = true;
  network.ShowVideo();
}

void AdsManager::StopLoadingAds() {
  watchVideoSucc = false;
  waiting = false;
  loadingAdsShown = false;
}

void AdsManager::CompleteVideo() {
  if (onComplete) {
    auto callback = std::move(onComplete);
    // A moved-from `std::function` has no specified content, so it is cleared explicitly to keep
    // the callback from running twice.
    onComplete = nullptr;
    callback(true);
  }
  watchVideoSucc = true;
  loadingAdsShown = false;
  waiting = false;
}

void AdsManager::CloseVideo() {
  // A callback is handled here only when the video was not watched: after a skip it gets false,
  // otherwise it is dropped unanswered. For a watched video it stays for `CompleteVideo`, which
  // `Update` calls right after.
  if (onComplete && !watchVideoSucc) {
    auto callback = std::move(onComplete);
    onComplete = nullptr;
    // A video the player closed early answers "no reward", so the offer that asked closes.
    if (videoSkipped) callback(false);
  }
  videoSkipped = false;
  watchVideoSucc = false;
  waiting = false;
}

bool AdsManager::StoredConsent() {
  const std::string text = PlayerPrefs::GetString("IABTCF_AddtlConsent", "NO");
  // The default "NO" and a stored decline "0" are too short and do not match, so both mean no
  // consent. A player who declined is therefore asked again at the next start.
  return text.find("2878") != std::string::npos || text.size() > 3;
}

void AdsManager::CheckReloadCMP_With_Level(int level, std::function<void(bool)> actionResult) {
  const bool due = !StoredConsent() && std::find(SettingShowCMP.begin(), SettingShowCMP.end(), level) != SettingShowCMP.end();
  // The caller hears the answer before the dialogue starts, so it can hold back its interstitial.
  if (actionResult) actionResult(due);
  if (due) RunConsentDialogue();
}

void AdsManager::RunConsentDialogue() {
  isShowAOAWithLoadingAds = true;
  consentRunning = true;
  // The old answer must go before the update: a stored "0" would make `ConsentFormRequired` false
  // and the form would be passed over.
  network.ResetConsent();
  network.UpdateConsent();
}

// Common end of every consent path, refusals and failures included, so loading starts either way.
void AdsManager::ConsentFinished(bool consent) {
  consentRunning = false;
  network.SetConsent(consent);
  LoadAds();
  // The app-open load just started takes time, so this shows an advert only if one was loaded
  // earlier, as when the dialogue runs again at a later level.
  ShowAdIfAvailable();
}

// Can be repeated at will: the network ignores a full-screen load that is ready or pending, and a
// video already available.
void AdsManager::LoadAds() {
  network.LoadAppOpen();
  network.LoadBanner();
  network.LoadInterstitial();
  network.LoadVideo();
  isShowAOAWithLoadingAds = false;
}

void AdsManager::showBanner() {
  if (TestAds()) return;
  network.DisplayBanner();
  // Hiding after displaying means an offline call also takes down a banner that was already up.
  if (!UtilGame::IsConnectionNetwork()) network.HideBanner();
}

void AdsManager::HideBanner() { network.HideBanner(); }

bool AdsManager::isCheckCanShowADResume() const {
  // A resume setting of 0 or less turns resume adverts off altogether.
  return isCanshowADReumseCheck && !isShowingIntertitial && !isShowingVideoReweard && AdSetting_Resume > 0;
}

void AdsManager::OnReturnToGame() {
  if (!isCheckCanShowADResume() || !IsAdAvailable()) return;
  // Marks this showing as a resume advert, so its close restarts the resume gate; the one shown
  // after consent does not.
  isResumeShowAD = true;
  ShowAdIfAvailable();
}

bool AdsManager::IsAdAvailable() const { return network.AppOpenLoadedNow(); }

void AdsManager::ShowAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd) return;
  isShowAOAWithLoadingAds = true;
  network.ShowAppOpen();
}

void AdsManager::RestartGates() {
  adGate.Restart(ADtimeNormal);
  resumeGate.Restart(Timer_Resume);
}

// Shuts the gate and takes the first second off at once, so it opens one second short of the
// number: 3 opens after 2 s, and 1 opens immediately. With 0 or less it stays shut until a restart
// with a larger value.
void AdsManager::Gate::Restart(int seconds) {
  *open = false;
  running = true;
  remaining = seconds;
  Tick();
}

void AdsManager::Gate::Tick() {
  // The tick after opening ends the countdown and leaves `open` as it stands.
  if (remaining <= 0) {
    running = false;
    return;
  }
  remaining -= 1;
  if (remaining <= 0) *open = true;
  untilTick = 1.f;
}

void AdsManager::Gate::Advance(float seconds) {
  if (!running) return;
  untilTick -= seconds;
  while (running && untilTick <= 0.f) {
    const float over = untilTick;
    Tick();
    // Carries the overshoot into the next second so long frames do not stretch the wait. A 2.5 s
    // step from 1 s left ticks twice and leaves 0.5 s.
    if (running) untilTick += over;
  }
}

void AdsManager::ReportImpression(bool appOpen) {
  if (appOpen) {
    // 1800 millionths become 0.0018 dollars, the unit both reports use.
    const double value = static_cast<double>(AdNetworkSim::kAppOpenMicros) / 1'000'000.0;
    Attribution::TrackAdRevenue(AdNetworkSim::kAppOpenName, value, "USD", AdNetworkSim::kAppOpenName, "app_open", "");
    HandleAnalytics::LogEvent("ad_impression", {{"ad_platform", AdNetworkSim::kAppOpenName},
                                                {"ad_source", AdNetworkSim::kAppOpenName},
                                                {"value", value},
                                                {"currency", "USD"}});
    return;
  }
  // The notice does not say which advert it belongs to, so the one on screen decides; this has to
  // run while the video is still up.
  const char* unit = network.VideoOnScreen() ? "rewarded_video" : "interstitial";
  const double value = AdNetworkSim::kImpressionUsd;
  Attribution::TrackAdRevenue(AdNetworkSim::kMediationName, value, "USD", "house", unit, "DefaultPlacement");
  HandleAnalytics::LogEvent("ad_impression", {{"ad_platform", AdNetworkSim::kMediationName},
                                              {"ad_source", "house"},
                                              {"ad_unit_name", unit},
                                              {"ad_format", unit},
                                              {"currency", "USD"},
                                              {"value", value}});
}

// Runs inside `network.Advance` or inside a show call of this class. Follow-up work on callbacks
// is left to `Update` through flags, so game code is not entered from within the network.
void AdsManager::OnNotice(const AdNetworkSim::Event& e) {
  using N = AdNetworkSim::Notice;
  switch (e.notice) {
    case N::InterstitialReady: countLoadIntertitical = 0; break;
    case N::InterstitialLoadFailed:
      ++countLoadIntertitical;
      // A first failure is followed by up to three retries, a frame later each. The fourth failure
      // in a row stops them until a load succeeds or another request starts one.
      if (countLoadIntertitical <= 3) loadInterstitialNextFrame = true;
      break;
    case N::InterstitialOpened:
      isShowingIntertitial = true;
      HandleAnalytics::LogEventWithString(HandleAnalytics::AD_INTERSTITIAL_OPEN);
      break;
    case N::InterstitialShowFailed:
      isShowingIntertitial = false;
      network.LoadInterstitial();
      break;
    case N::InterstitialClosed:
      loadInterstitialNextFrame = true;
      RestartGates();
      isShowingIntertitial = false;
      break;
    case N::VideoAvailable:
    case N::VideoShowFailed:
      if (e.notice == N::VideoShowFailed) isShowingVideoReweard = false;
      break;
    case N::VideoOpened:
      loadingAdsShown = false;
      isShowingVideoReweard = true;
      HandleAnalytics::LogEventWithString(HandleAnalytics::AD_REWAREDVIDEO_OPEN);
      break;
    // The close notice follows in the same step, so `Update` normally handles both together.
    case N::VideoRewarded: completeNextFrame = true; break;
    case N::VideoSkipped:
      // Closed by the player before its end: the reward is not earned.
      watchVideoSucc = false;
      videoSkipped = true;
      break;
    case N::VideoClosed:
      isShowingVideoReweard = false;
      loadingAdsShown = false;
      RestartResumeGate();
      closeNextFrame = true;
      // Restocks at once, so the next request can open a video without waiting.
      network.LoadVideo();
      break;
    case N::AppOpenLoaded: CountADLoadAOA = 0; break;
    case N::AppOpenLoadError: break;
    case N::AppOpenOpened: isShowingAd = true; break;
    case N::AppOpenClosed:
      isShowingAd = false;
      network.LoadAppOpen();
      if (isResumeShowAD) {
        RestartResumeGate();
        isResumeShowAD = false;
      }
      break;
    case N::AppOpenPaid: ReportImpression(true); break;
    case N::Impression: ReportImpression(false); break;
    case N::ConsentUpdated:
      if (e.error) {
        // A consent service that fails has not been given consent: adverts go on without
        // personal data.
        Log::Warning("ADS: the consent service failed; adverts are requested without personal data");
        ConsentFinished(false);
      } else if (network.ConsentFormRequired()) {
        network.ShowConsentForm();
      } else {
        // The update alone sets `CanRequestAds`, so the stored answer must agree before consent
        // counts as given.
        ConsentFinished(network.CanRequestAds() && StoredConsent());
      }
      break;
    case N::ConsentFormDismissed:
      if (e.error) {
        Log::Warning("ADS: the consent form failed; adverts are requested without personal data");
        ConsentFinished(false);
      } else {
        ConsentFinished(network.CanRequestAds() && StoredConsent());
      }
      break;
  }
}

void AdsManager::ParseLists() {
  struct Entry {
    const std::string* text;
    std::vector<int>* list;
    std::string_view key;
  };
  for (const Entry& e : {Entry{&AdSetting_time_normal, &SettingTimeNormal, KEY_AdSetting_time_normal},
                         Entry{&AdSetting_play, &SettingPlay, KEY_AdSetting_play},
                         Entry{&AdSetting_level, &SettingLevel, KEY_AdSetting_level},
                         Entry{&Level_show_rate, &SettingShowRate, KEY_Level_Show_Rate}}) {
    // On failure the list keeps its previous entries and only the warning tells of it.
    if (!ConvertStringToInt(*e.text, *e.list)) Log::WarningF("ADS: {} \"{}\" is not a list of whole numbers", e.key, *e.text);
  }
}

// Works key by key: a missing or bad key keeps its current value while the others still apply.
// Calling it again layers newer values over older ones.
void AdsManager::ApplyRemoteConfig(const nlohmann::json& values, std::string_view source) {
  if (!values.is_object()) {
    Log::WarningF("ADS: {}: the remote configuration is not a JSON object; the settings stay as they were", source);
    return;
  }
  // A list key is taken only when it parses, so a bad value never empties a band table.
  auto list = [&](std::string_view key, std::string& text, std::vector<int>* into) {
    auto it = values.find(std::string(key));
    if (it == values.end()) return;
    std::vector<int> parsed;
    if (!it->is_string() || !ConvertStringToInt(it->get<std::string>(), parsed)) {
      Log::WarningF("ADS: {}: /{} = {} is not a comma-separated list of whole numbers; kept \"{}\"", source, key,
                    it->dump(), text);
      return;
    }
    // Text and parsed list change together, after the check, so they do not drift apart.
    text = it->get<std::string>();
    if (into) *into = std::move(parsed);
  };
  // Takes 30 or "30"; refuses 2.5, true and "1,2", keeping the old number.
  auto number = [&](std::string_view key, int& into) {
    auto it = values.find(std::string(key));
    if (it == values.end()) return;
    std::vector<int> parsed;
    if (it->is_number_integer()) {
      into = it->get<int>();
    } else if (it->is_string() && ConvertStringToInt(it->get<std::string>(), parsed) && parsed.size() == 1) {
      into = parsed[0];
    } else {
      Log::WarningF("ADS: {}: /{} = {} is not a whole number; kept {}", source, key, it->dump(), into);
    }
  };
  list(KEY_AdSetting_level, AdSetting_level, &SettingLevel);
  list(KEY_AdSetting_play, AdSetting_play, &SettingPlay);
  list(KEY_AdSetting_time_normal, AdSetting_time_normal, &SettingTimeNormal);
  number(KEY_AdSetting_ResumeGame, AdSetting_Resume);
  number(KEY_Time_ResumeGame, Timer_Resume);
  list(KEY_Level_Show_Rate, Level_show_rate, &SettingShowRate);
  list(KEY_LEVEL_SHOW_CMP, Level_show_CMP, &SettingShowCMP);
}

void AdsManager::ReadRemoteConfig() {
  auto read = [&](const std::filesystem::path& path, bool required) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      if (required) Log::WarningF("ADS: no remote configuration at {}; the built-in settings hold", path.string());
      return;
    }
    std::ifstream in(path);
    // With exceptions off, malformed or empty input comes back as a discarded value, which is
    // tested next.
    nlohmann::json values = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (values.is_discarded()) {
      Log::WarningF("ADS: {} is not valid JSON; its settings are not used", path.string());
      return;
    }
    ApplyRemoteConfig(values, path.string());
  };
  read(ContentLoader::PathOf("config/ads.json"), true);
  // Read second, so its keys override the shipped ones; unlike the first file, its absence is not
  // reported.
  if (PlayerPrefs::IsOpen()) read(Platform::DataDir() / "ads.json", false);
}

// Order matters: the handler and the gate pointers must be in place before anything can send a
// notice or restart a gate, and the built-in lists are parsed first so that the configuration can
// replace them.
void AdsManager::Awake() {
  network.onNotice = [this](const AdNetworkSim::Event& e) { OnNotice(e); };
  network.playerCloses = World::Get().Services().State<AdPagesMode>().playerCloses;
  adGate.open = &isCanShowAD;
  resumeGate.open = &isCanshowADReumseCheck;
  ParseLists();
  ReadRemoteConfig();
}

void AdsManager::Start() {
  if (started) return;
  started = true;
  HandleAnalytics::Start();
  Attribution::Start(appKey, "production");
  // The services start without consent; the stored answer or the dialogue gives it.
  network.SetConsent(false);
  // Asked for before consent is settled; the later request in `LoadAds` is ignored if this one is
  // still pending or done.
  network.LoadInterstitial();
  countLoadIntertitical = 0;
  isShowAOAWithLoadingAds = false;
  if (StoredConsent()) {
    ConsentFinished(true);
  } else {
    RunConsentDialogue();
  }
}

// Acts on flags from the last frame first and advances the network last, so what `Advance` reports
// now is picked up in the next frame.
void AdsManager::Update() {
  if (loadInterstitialNextFrame) {
    loadInterstitialNextFrame = false;
    network.LoadInterstitial();
  }
  // The close takes precedence over a pending reward. `CloseVideo` must run first so that a skip
  // is answered false before `CompleteVideo` answers true to a callback still waiting.
  if (closeNextFrame) {
    closeNextFrame = false;
    completeNextFrame = false;
    CloseVideo();
    CompleteVideo();
  } else if (completeNextFrame) {
    completeNextFrame = false;
    CompleteVideo();
  }
  if (waiting) {
    if (network.IsVideoAvailable()) {
      ShowVideoNow();
    } else {
      // Takes off one fixed step per call, so the wait is a number of frames and not measured
      // time.
      waitBudget -= Time::fixedDeltaTime();
      if (waitBudget <= 0.f) {
        waiting = false;
        loadingAdsShown = false;
        watchVideoSucc = false;
        auto callback = std::move(onComplete);
        onComplete = nullptr;
        if (callback) callback(false);
      }
    }
  }
  // The gates count game time and the network real time, so adverts go on running while the game
  // is paused but the waits between them do not.
  adGate.Advance(Time::deltaTime());
  resumeGate.Advance(Time::deltaTime());
  network.Advance(Time::unscaledDeltaTime());
}

// Other code can find the adverts through `IAdverts` only between this and `OnDisable`.
void AdsManager::OnEnable() { World::Get().Services().Provide<IAdverts>(this); }

void AdsManager::OnDisable() { World::Get().Services().Withdraw<IAdverts>(this); }

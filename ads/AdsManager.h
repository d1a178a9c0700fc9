#pragma once
// The game's one advert controller: when the banner, the interstitials, the app-open
// advert and the rewarded videos appear, and when consent is asked. Its thresholds come
// from the remote configuration (content/config/ads.json, overridden by ads.json in the
// data folder) over the built-in defaults below. The advert services behind it are the
// desktop's simulated network (AdNetworkSim).
//
// Level indices are the level flow's CurLevel (from 0), read through ILevelFlow.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdNetworkSim.h"
#include "core/IAdverts.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class AdsManager : public Component, public IAdverts {
  RQ_COMPONENT(AdsManager)

 public:
  static constexpr std::string_view KEY_AdSetting_time_normal = "AdSetting_time_normal";
  static constexpr std::string_view KEY_AdSetting_play = "AdSetting_play";
  static constexpr std::string_view KEY_AdSetting_level = "AdSetting_level";
  static constexpr std::string_view KEY_AdSetting_ResumeGame = "AdSetting_ResumeGame";
  static constexpr std::string_view KEY_Time_ResumeGame = "Time_ResumeGame";
  static constexpr std::string_view KEY_Level_Show_Rate = "level_show_rate";
  static constexpr std::string_view KEY_LEVEL_SHOW_CMP = "CMP_RESET_GAME";
  // Seconds a rewarded request waits for a video to become available.
  static constexpr float kVideoWaitSeconds = 5.f;

  int ADtimeNormal = 10;
  bool isCanShowAD = true;
  int Timer_Resume = 10;
  bool isCanshowADReumseCheck = true;
  int AdSetting_Resume = 1;
  bool isShowingIntertitial = false;
  bool isShowingVideoReweard = false;
  std::function<void(bool)> onComplete;
  bool watchVideoSucc = false;
  // The overlay shown while a rewarded request waits for its video.
  bool loadingAdsShown = false;
  // True while the consent dialogue is being prepared and after an app-open advert has
  // been shown; the loading screen waits while it is set.
  bool isShowAOAWithLoadingAds = false;
  bool isShowingAd = false;
  bool isResumeShowAD = false;
  int countLoadIntertitical = 0;
  int CountADLoadAOA = 0;
  std::string AdSetting_time_normal = "45,45,50,55,55";
  std::string AdSetting_play = "2,2,2,2,2";
  std::string AdSetting_level = "2,15,35,60,100";
  std::string Level_show_rate = "4,10,26,56,100,186";
  std::string Level_show_CMP = "5,8,15,19,24";
  std::vector<int> SettingTimeNormal, SettingPlay, SettingLevel, SettingShowRate, SettingShowCMP;
  // Identifiers of the mediation app and the app-open units ("NO": none).
  std::string appKey = "rollquest-desktop";
  std::string aoaUnitAndroid = "NO";
  std::string aoaUnitIos = "NO";

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("appKey", &AdsManager::appKey);
    f.Add("aoaUnitAndroid", &AdsManager::aoaUnitAndroid);
    f.Add("aoaUnitIos", &AdsManager::aoaUnitIos);
  }

  // The live controller, or nullptr (callers skip the advert then).
  static AdsManager* Instance();

  // Splits at commas, trims and parses each piece; false (and `out` untouched) when a
  // piece is not a whole number or the text is empty.
  static bool ConvertStringToInt(std::string_view value, std::vector<int>& out);
  static std::vector<int> ConvertStringToInt(std::string_view value);
  // The band of `level`: the largest i with data[i] <= level, 0 below data[0].
  static int GetIndexData(int level, const std::vector<int>& data);
  static int GetIndexLevel(int level, const std::vector<int>& data) { return GetIndexData(level, data); }
  static bool checkCountLevelShowAds(int CurrentLevel, int levelCountAds, int levelMin);

  bool CheckedShowAD(bool isInGame, bool isWin);
  void showIntertital(bool isInGame, bool isReplay, std::string_view namemethod);
  void ShowVideoReward(std::function<void(bool)> action);
  void StopLoadingAds();
  void CheckReloadCMP_With_Level(int level, std::function<void(bool)> actionResult);
  void showBanner();
  void HideBanner();
  bool IsAvailableVideo() const { return network.IsVideoAvailable(); }
  bool isCheckCanShowADResume() const;
  // The player came back to the game (the window regained focus).
  void OnReturnToGame();

  // Remote configuration: reads the keys present in `values`; a key that is missing or
  // does not parse keeps its setting and is logged with `source`.
  void ApplyRemoteConfig(const nlohmann::json& values, std::string_view source);
  // The stored consent of the consent framework.
  static bool StoredConsent();

  bool IsAdAvailable() const override;
  void ShowAdIfAvailable() override;
  bool IsShowingAppOpenAtLoading() const override { return isShowAOAWithLoadingAds; }

  AdNetworkSim& Network() { return network; }
  const AdNetworkSim& Network() const { return network; }
  // The consent dialogue is running.
  bool ConsentDialogueRunning() const { return consentRunning; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A gate and the one timer that drives it.
  struct Gate {
    bool* open = nullptr;
    bool running = false;
    int remaining = 0;
    float untilTick = 0.f;
    void Restart(int seconds);
    void Tick();
    void Advance(float seconds);
  };

  void ParseLists();
  void ReadRemoteConfig();
  void OnNotice(const AdNetworkSim::Event& e);
  void RestartGates();
  void RestartResumeGate() { resumeGate.Restart(Timer_Resume); }
  void LoadAds();
  void RunConsentDialogue();
  void ConsentFinished(bool consent);
  void ShowVideoNow();
  void CompleteVideo();
  void CloseVideo();
  void ReportImpression(bool appOpen);
  int CurLevel() const;

  AdNetworkSim network;
  Gate adGate, resumeGate;
  bool waiting = false;
  float waitBudget = 0.f;
  bool consentRunning = false;
  // Work the notices put off to the next frame.
  bool loadInterstitialNextFrame = false;
  bool completeNextFrame = false;
  bool closeNextFrame = false;
  bool videoSkipped = false;
  bool started = false;
};

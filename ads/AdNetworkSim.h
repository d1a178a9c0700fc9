#pragma once
// The desktop's advert services: a simulated mediation network (banner, interstitial,
// rewarded video), an app-open advert service and a consent service, all of the game's own.
// They behave as the phone services do as far as the advert rules can tell: loads take a
// moment and fail while offline, a shown advert opens at once, and every impression reports
// a small revenue. Notices are delivered on the main loop through `Advance`, never from
// inside the call that caused them, as the real services do.
//
// What the network shows is drawn by AdPages. In a window (`playerCloses`) the pages wait
// for the player as a phone's do: the house advert counts down, then waits for its close
// button; the video plays kPlayerVideoSeconds, then shows its reward earned and waits to be
// closed (the reward is told with the close), and closing it earlier earns nothing; the consent form waits for accept or
// decline. Headless runs, tests and replays leave `playerCloses` off, so every page closes
// by itself when its time is up and nothing ever waits on a press.
//
// Tests pin outcomes with the switches at the bottom (a video that never becomes available,
// a video closed early, a consent service that fails).
#include <functional>
#include <string>

// How the program wants the advert pages closed: by the player in a window, by themselves
// in headless runs and replays. The app sets it in the world's state before the game starts.
struct AdPagesMode {
  bool playerCloses = false;
};

class AdNetworkSim {
 public:
  // Seconds of real time.
  static constexpr float kLoadSeconds = 0.25f;
  static constexpr float kInterstitialSeconds = 3.f;
  static constexpr float kVideoSeconds = 1.f;
  static constexpr float kAppOpenSeconds = 2.f;
  static constexpr float kConsentSeconds = 0.25f;
  // How long a video plays when the player watches it in a window.
  static constexpr float kPlayerVideoSeconds = 5.f;

  static constexpr const char* kMediationName = "RollQuestHouse";
  static constexpr const char* kAppOpenName = "RollQuestAppOpen";
  // Revenue of one simulated impression, in US dollars / millionths of a dollar.
  static constexpr double kImpressionUsd = 0.0025;
  static constexpr long kAppOpenMicros = 1800;

  enum class Notice {
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialOpened,
    InterstitialShowFailed,
    InterstitialClosed,
    VideoAvailable,
    VideoOpened,
    VideoRewarded,
    VideoClosed,
    VideoShowFailed,
    VideoSkipped,  // the player closed it before its end: no reward comes
    AppOpenLoaded,
    AppOpenLoadError,
    AppOpenOpened,
    AppOpenClosed,
    AppOpenPaid,
    Impression,
    ConsentUpdated,       // error: `error` is set
    ConsentFormDismissed  // error: `error` is set; `accepted` says what the player chose
  };
  struct Event {
    Notice notice;
    bool error = false;
    bool accepted = false;
  };

  std::function<void(const Event&)> onNotice;

  // Online comes from the platform's network check at every call.
  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitialReady; }
  void ShowInterstitial();

  void LoadVideo();
  bool IsVideoAvailable() const { return videoAvailable; }
  void ShowVideo();

  void LoadAppOpen();
  void ShowAppOpen();
  bool AppOpenLoadedNow() const { return appOpenLoaded; }

  void LoadBanner();
  void DisplayBanner() { bannerShown = true; }
  void HideBanner() { bannerShown = false; }
  bool BannerShown() const { return bannerShown; }

  void SetConsent(bool given) { consentGiven = given; }
  bool ConsentGiven() const { return consentGiven; }
  // Consent service: a reset (the earlier answer is forgotten), an update, then (if
  // required) the form.
  void ResetConsent();
  void UpdateConsent();
  bool ConsentFormRequired() const;
  void ShowConsentForm();
  bool CanRequestAds() const { return canRequestAds; }

  // Moves the simulated services on by `seconds` of real time and delivers due notices.
  void Advance(float seconds);

  bool InterstitialOnScreen() const { return interstitialLeft > 0.f || interstitialWaiting; }
  bool VideoOnScreen() const { return videoLeft > 0.f || videoWaiting; }
  bool AppOpenOnScreen() const { return appOpenLeft > 0.f; }
  bool ConsentFormOnScreen() const { return consentWaiting; }

  // The pages wait for the player's buttons (see above).
  bool playerCloses = false;
  // Seconds until the house advert may be closed (0 once it may).
  float InterstitialCountdown() const { return interstitialLeft; }
  bool InterstitialClosable() const { return interstitialWaiting; }
  // The player's close button: does nothing before the countdown is over.
  void CloseInterstitial();
  float VideoSecondsLeft() const { return videoLeft; }
  float VideoLength() const { return videoLength; }
  bool VideoRewardEarned() const { return videoWaiting; }
  // The player's close button: before the end the video earns nothing.
  void CloseVideo();
  float AppOpenSecondsLeft() const { return appOpenLeft; }
  // The player's answer on the consent form.
  void AnswerConsent(bool accepted);

  // Test switches.
  bool videoNeverAvailable = false;
  bool closeVideoEarly = false;
  bool consentFails = false;
  bool consentAccepts = true;
  // Nothing loads by itself; tests hand adverts over with SetAppOpenLoadedForTests.
  bool holdLoads = false;
  void DropVideoForTests() { videoAvailable = false; }
  void SetAppOpenLoadedForTests(bool loaded) { appOpenLoaded = loaded; }
  // App-open adverts shown so far.
  int AppOpenShows() const { return appOpenShows; }

 private:
  void Send(Notice n, bool error = false, bool accepted = false);

  bool interstitialReady = false;
  bool videoAvailable = false;
  bool appOpenLoaded = false;
  bool bannerShown = false;
  bool consentGiven = false;
  bool canRequestAds = false;
  // A negative time: nothing pending.
  float interstitialLoad = -1.f;
  bool interstitialLoadFails = false;
  float appOpenLoad = -1.f;
  bool appOpenLoadFails = false;
  float consentUpdate = -1.f;
  float consentForm = -1.f;
  float interstitialLeft = 0.f;
  float videoLeft = 0.f;
  float videoLength = kVideoSeconds;
  bool interstitialWaiting = false;
  bool videoWaiting = false;
  bool consentWaiting = false;
  float appOpenLeft = 0.f;
  int appOpenShows = 0;
};

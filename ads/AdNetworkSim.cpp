/*
 * Runs the advert and consent services on countdown timers and flags. The load and show calls
 * check the current state and set a timer or a flag; `Advance` runs the timers down and reports
 * through `onNotice` what has come due. The full-screen show calls send their opening notices
 * before they return, so a listener can be called back in the middle of its own call. State is
 * changed before the notice that reports it, because the listener queries this object from its
 * handler.
 */
#include "ads/AdNetworkSim.h"

#include "core/UtilGame.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {
// Counts a pending delay down; true once, on the call that reaches zero.
bool Due(float& left, float seconds) {
  // A negative time is idle and stays so. With 0.25 s pending and steps of 0.1 s, the third call
  // passes zero and returns true.
  if (left < 0.f) return false;
  left -= seconds;
  if (left > 0.f) return false;
  left = -1.f;
  return true;
}
}  // namespace

void AdNetworkSim::Send(Notice n, bool error, bool accepted) {
  if (onNotice) onNotice(Event{n, error, accepted});
}

void AdNetworkSim::LoadInterstitial() {
  if (interstitialReady || interstitialLoad >= 0.f) return;
  // The connection is judged when the load is asked for, not when it ends, so going offline during
  // the wait does not fail it.
  interstitialLoadFails = !UtilGame::IsConnectionNetwork();
  interstitialLoad = kLoadSeconds;
}

void AdNetworkSim::ShowInterstitial() {
  if (!interstitialReady || InterstitialOnScreen()) {
    Send(Notice::InterstitialShowFailed);
    return;
  }
  interstitialReady = false;
  interstitialLeft = kInterstitialSeconds;
  Log::Info("ADS: house advert shown");
  Send(Notice::InterstitialOpened);
  Send(Notice::Impression);
}

// Sends no notice; whoever waits for a video has to ask `IsVideoAvailable`.
void AdNetworkSim::LoadVideo() {
  if (videoAvailable || videoNeverAvailable) return;
  if (!UtilGame::IsConnectionNetwork()) return;
  // The house videos are the game's own pages: nothing to download, ready at once.
  videoAvailable = true;
}

void AdNetworkSim::ShowVideo() {
  if (!videoAvailable || VideoOnScreen()) {
    Send(Notice::VideoShowFailed);
    return;
  }
  videoAvailable = false;
  videoLength = playerCloses ? kPlayerVideoSeconds : kVideoSeconds;
  // The early close halves the time on screen, 1 s to 0.5 s or 5 s to 2.5 s, while `videoLength`
  // keeps the full length.
  videoLeft = closeVideoEarly ? videoLength * 0.5f : videoLength;
  Log::Info("ADS: rewarded video shown");
  // The time left is already set, so `VideoOnScreen` is true inside the handler; AdsManager uses
  // that to tell a video impression from an interstitial one.
  Send(Notice::VideoOpened);
  Send(Notice::Impression);
}

void AdNetworkSim::LoadAppOpen() {
  if (appOpenLoaded || appOpenLoad >= 0.f) return;
  appOpenLoadFails = !UtilGame::IsConnectionNetwork();
  appOpenLoad = kLoadSeconds;
}

void AdNetworkSim::ShowAppOpen() {
  // A refusal is silent here, unlike the interstitial and the video, which report a failed show.
  if (!appOpenLoaded || AppOpenOnScreen()) return;
  appOpenLoaded = false;
  ++appOpenShows;
  appOpenLeft = kAppOpenSeconds;
  Log::Info("ADS: app-open advert shown");
  Send(Notice::AppOpenOpened);
  Send(Notice::AppOpenPaid);
}

void AdNetworkSim::LoadBanner() {
  if (!UtilGame::IsConnectionNetwork()) Log::Info("ADS: banner not loaded (offline)");
}

void AdNetworkSim::ResetConsent() { PlayerPrefs::DeleteKey("IABTCF_AddtlConsent"); }

void AdNetworkSim::UpdateConsent() {
  canRequestAds = false;
  consentUpdate = kConsentSeconds;
}

bool AdNetworkSim::ConsentFormRequired() const {
  // A missing answer asks for the form; a stored decline ("0") counts as answered.
  return PlayerPrefs::GetString("IABTCF_AddtlConsent", "NO") == "NO";
}

void AdNetworkSim::ShowConsentForm() {
  if (playerCloses) consentWaiting = true;
  else consentForm = kConsentSeconds;
}

void AdNetworkSim::AnswerConsent(bool accepted) {
  if (!consentWaiting) return;
  consentWaiting = false;
  if (consentFails) {
    Send(Notice::ConsentFormDismissed, true);
    return;
  }
  // The string the consent framework leaves behind: present means the player answered.
  PlayerPrefs::SetString("IABTCF_AddtlConsent", accepted ? "2~2878~dv.1" : "0");
  // The stored answer and this flag both change before the notice, since its handler reads both.
  canRequestAds = accepted;
  Send(Notice::ConsentFormDismissed, false, accepted);
}

void AdNetworkSim::CloseInterstitial() {
  if (!interstitialWaiting) return;
  interstitialWaiting = false;
  Send(Notice::InterstitialClosed);
}

void AdNetworkSim::CloseVideo() {
  if (videoWaiting) {
    videoWaiting = false;
    Send(Notice::VideoRewarded);
    Send(Notice::VideoClosed);
    return;
  }
  // Nothing is playing, so a repeated press changes nothing.
  if (videoLeft <= 0.f) return;
  videoLeft = 0.f;
  Log::Info("ADS: rewarded video closed before its end");
  Send(Notice::VideoSkipped);
  Send(Notice::VideoClosed);
}

void AdNetworkSim::Advance(float seconds) {
  // Cleared at every step, so loads asked for since the last one are dropped too. Videos have no
  // load timer and are not held.
  if (holdLoads) interstitialLoad = appOpenLoad = -1.f;
  if (Due(interstitialLoad, seconds)) {
    if (interstitialLoadFails) {
      Send(Notice::InterstitialLoadFailed);
    } else {
      interstitialReady = true;
      Send(Notice::InterstitialReady);
    }
  }
  if (Due(appOpenLoad, seconds)) {
    if (appOpenLoadFails) {
      Send(Notice::AppOpenLoadError, true);
    } else {
      appOpenLoaded = true;
      Send(Notice::AppOpenLoaded);
    }
  }
  if (Due(consentUpdate, seconds)) {
    if (consentFails) {
      Send(Notice::ConsentUpdated, true);
    } else {
      canRequestAds = true;
      Send(Notice::ConsentUpdated);
    }
  }
  // The `ConsentUpdated` handler above may have just started this timer; the same step then
  // already counts against it.
  if (Due(consentForm, seconds)) {
    if (consentFails) {
      Send(Notice::ConsentFormDismissed, true);
    } else {
      // The string the consent framework leaves behind: present means the player answered.
      PlayerPrefs::SetString("IABTCF_AddtlConsent", consentAccepts ? "2~2878~dv.1" : "0");
      canRequestAds = consentAccepts;
      Send(Notice::ConsentFormDismissed, false, consentAccepts);
    }
  }
  if (interstitialLeft > 0.f) {
    interstitialLeft -= seconds;
    if (interstitialLeft <= 0.f) {
      interstitialLeft = 0.f;
      if (playerCloses) interstitialWaiting = true;
      else Send(Notice::InterstitialClosed);
    }
  }
  if (videoLeft > 0.f) {
    videoLeft -= seconds;
    if (videoLeft <= 0.f) {
      videoLeft = 0.f;
      // A player closes the finished video; the reward and the close are told then, so
      // nothing the reward sets off (the next level's interstitial) opens under the video.
      if (playerCloses && !closeVideoEarly) {
        videoWaiting = true;
      } else {
        if (!closeVideoEarly) Send(Notice::VideoRewarded);
        Send(Notice::VideoClosed);
      }
    }
  }
  if (appOpenLeft > 0.f) {
    appOpenLeft -= seconds;
    if (appOpenLeft <= 0.f) {
      appOpenLeft = 0.f;
      Send(Notice::AppOpenClosed);
    }
  }
}

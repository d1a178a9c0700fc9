#pragma once
// What the simulated advert network shows: full-screen pages of the game's own over
// everything else (the house interstitial with its countdown and close button, the rewarded
// video with its progress and a close button that gives up the reward, the app-open advert),
// the bottom banner while the rules show one, and the consent form with accept and decline.
// Every frame the pages follow the network's state; the buttons answer the network.
//
// Content (prefabs/ads/adpages, under the managers): "interstitial", "interstitialCountdown",
// "interstitialClose", "video", "videoCountdown", "videoFill", "videoClose", "videoEarned", "videoHint",
// "appOpen", "appOpenCountdown", "banner", "consent", "consentAccept", "consentDecline".
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AdNetworkSim;
class Button;
class Image;
class Text;

class AdPages : public Component {
  RQ_COMPONENT(AdPages)

 public:
  Ref<GameObject> interstitial;
  Ref<Text> interstitialCountdown;
  Ref<Button> interstitialClose;
  Ref<GameObject> video;
  Ref<Text> videoCountdown;
  Ref<Image> videoFill;
  Ref<Button> videoClose;
  Ref<GameObject> videoEarned;
  Ref<GameObject> videoHint;
  Ref<GameObject> appOpen;
  Ref<Text> appOpenCountdown;
  Ref<GameObject> banner;
  Ref<GameObject> consent;
  Ref<Button> consentAccept;
  Ref<Button> consentDecline;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("interstitial", &AdPages::interstitial);
    f.Add("interstitialCountdown", &AdPages::interstitialCountdown);
    f.Add("interstitialClose", &AdPages::interstitialClose);
    f.Add("video", &AdPages::video);
    f.Add("videoCountdown", &AdPages::videoCountdown);
    f.Add("videoFill", &AdPages::videoFill);
    f.Add("videoClose", &AdPages::videoClose);
    f.Add("videoEarned", &AdPages::videoEarned);
    f.Add("videoHint", &AdPages::videoHint);
    f.Add("appOpen", &AdPages::appOpen);
    f.Add("appOpenCountdown", &AdPages::appOpenCountdown);
    f.Add("banner", &AdPages::banner);
    f.Add("consent", &AdPages::consent);
    f.Add("consentAccept", &AdPages::consentAccept);
    f.Add("consentDecline", &AdPages::consentDecline);
  }

  void Start() override;
  void LateUpdate() override;

 private:
  AdNetworkSim* Network() const;
  // The whole seconds a countdown shows ("3", "2", "1").
  static int ShownSeconds(float seconds);
  void SetCount(const Ref<Text>& text, int seconds, int& shown);

  int interstitialShown = -1;
  int videoShown = -1;
  int appOpenShown = -1;
};

/*
 * Copies the network's state onto the advert pages by polling it in `LateUpdate`; no notices are
 * used. Button presses go the other way, as calls into the network, and their effect appears when
 * the state is next read. The network is looked up through AdsManager each time and not kept, so
 * without a manager the pages are hidden and presses do nothing.
 */
#include "ads/AdPages.h"

#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

RQ_REGISTER_COMPONENT(AdPages)

namespace {
void Show(const Ref<GameObject>& page, bool on) {
  // Skips a page already in the wanted state, so this can run every frame without repeating
  // `SetActive`.
  if (GameObject* go = page.Get(); go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

AdNetworkSim* AdPages::Network() const {
  AdsManager* ads = AdsManager::Instance();
  return ads ? &ads->Network() : nullptr;
}

void AdPages::Start() {
  // The listeners hold a `Ref` and resolve it at each press, so a press after the page object is
  // gone does nothing.
  Ref<AdPages> self(this);
  auto on = [self](const Ref<Button>& button, auto action) {
    if (Button* b = button.Get())
      b->onClick.AddListener([self, action] {
        if (AdPages* pages = self.Get())
          if (AdNetworkSim* network = pages->Network()) action(*network);
      });
  };
  on(interstitialClose, [](AdNetworkSim& n) { n.CloseInterstitial(); });
  on(videoClose, [](AdNetworkSim& n) { n.CloseVideo(); });
  on(consentAccept, [](AdNetworkSim& n) { n.AnswerConsent(true); });
  on(consentDecline, [](AdNetworkSim& n) { n.AnswerConsent(false); });
  // Pages that close by themselves (headless runs, replays) are only drawn: the presses a
  // script feeds go on reaching the game underneath, exactly as they did without pages.
  if (CanvasGroup* group = GetComponent<CanvasGroup>())
    if (const AdNetworkSim* n = Network()) group->blocksRaycasts = n->playerCloses;
  // Brings the pages into line with the network at once, without waiting for the next
  // `LateUpdate`.
  LateUpdate();
}

// Rounds up, so 2.5 s left shows 3. The small subtraction keeps float error from adding a second:
// 3.00005 shows 3, not 4.
int AdPages::ShownSeconds(float seconds) { return seconds > 0.f ? static_cast<int>(std::ceil(seconds - 1e-4f)) : 0; }

void AdPages::SetCount(const Ref<Text>& text, int seconds, int& shown) {
  // The cached values start at -1, which `ShownSeconds` does not give, so the first count is
  // written.
  if (seconds == shown) return;
  shown = seconds;
  if (Text* t = text.Get()) t->SetText(std::to_string(seconds));
}

// After the advert rules have run this frame, so a page opens on the frame its advert does.
void AdPages::LateUpdate() {
  const AdNetworkSim* n = Network();
  const bool interstitialOn = n && n->InterstitialOnScreen();
  Show(interstitial, interstitialOn);
  if (interstitialOn) {
    SetCount(interstitialCountdown, ShownSeconds(n->InterstitialCountdown()), interstitialShown);
    if (Text* t = interstitialCountdown.Get()) t->gameObject()->SetActive(!n->InterstitialClosable());
    if (Button* b = interstitialClose.Get()) b->gameObject()->SetActive(n->InterstitialClosable());
  }

  const bool videoOn = n && n->VideoOnScreen();
  Show(video, videoOn);
  if (videoOn) {
    const bool earned = n->VideoRewardEarned();
    SetCount(videoCountdown, ShownSeconds(n->VideoSecondsLeft()), videoShown);
    if (Text* t = videoCountdown.Get()) t->gameObject()->SetActive(!earned);
    Show(videoEarned, earned);
    Show(videoHint, !earned);
    if (Image* fill = videoFill.Get()) {
      // The fallback of 1 avoids a division by zero. A 5 s video with 2 s left fills 1 - 2/5 =
      // 0.6.
      const float length = n->VideoLength() > 0.f ? n->VideoLength() : 1.f;
      fill->SetFillAmount(earned ? 1.f : 1.f - n->VideoSecondsLeft() / length);
    }
  }

  const bool appOpenOn = n && n->AppOpenOnScreen();
  Show(appOpen, appOpenOn);
  if (appOpenOn) SetCount(appOpenCountdown, ShownSeconds(n->AppOpenSecondsLeft()), appOpenShown);

  // The banner never covers a full-screen advert.
  Show(banner, n && n->BannerShown() && !interstitialOn && !videoOn && !appOpenOn);
  Show(consent, n && n->ConsentFormOnScreen());
}

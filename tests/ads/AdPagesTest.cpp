// The advert pages the simulated network shows, built from their shipped prefab: what a
// player sees and presses in a window, and that nothing waits on them in a scripted run.
#include "ads/AdPages.h"

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "engine/content/ContentLoader.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/core/FakeServices.h"

// A named namespace: the unity build puts this file beside the controller's tests.
namespace adpagestest {

// The preference that holds the consent answer; the tests write, delete and read it directly.
constexpr const char* kConsentKey = "IABTCF_AddtlConsent";

// Records how often a video request was answered and with what. The callback keeps a pointer to
// this object, so the object must outlive the request.
struct VideoRun {
  int calls = 0;
  bool last = false;
  std::function<void(bool)> Callback() {
    return [this](bool ok) {
      ++calls;
      last = ok;
    };
  }
};

class AdPagesTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Press goes through the hit test, so the canvas gets a fixed size and the result does not
    // hang on the real screen.
    Canvas::SetScreenSizeOverride(Vector2{1920.f, 1080.f});
    World::Get().Services().Provide<ILevelFlow>(&flow);
  }
  void TearDown() override {
    // The stored answer and the size override are set through static calls, so they are undone
    // here before another test can see them.
    PlayerPrefs::DeleteKey(kConsentKey);
    Canvas::SetScreenSizeOverride(std::nullopt);
    CoreFixture::TearDown();
  }
  // The controller and the pages, as the managers scene has them; `player` is a window's run.
  void Make(bool player) {
    // The mode and the stored consent are set before the controller and the pages exist, so both
    // are in place when those start. Without a stored answer the controller would open its consent
    // dialogue at start.
    World::Get().Services().State<AdPagesMode>().playerCloses = player;
    PlayerPrefs::SetString(kConsentKey, "2~2878~dv.1");
    ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    GameObject* made = PrefabLibrary::Instantiate("pages/adverts", nullptr, {0.f, 0.f, 0.f});
    ASSERT_NE(made, nullptr);
    pages = made->GetComponent<AdPages>();
    ASSERT_NE(pages, nullptr);
    coretest::Step();
  }
  AdNetworkSim& Net() { return ads->Network(); }
  bool Shows(const Ref<GameObject>& page) const { return page.Get() && page->activeInHierarchy(); }
  template <class W>
  bool Shows(const Ref<W>& widget) const {
    return widget.Get() && widget->gameObject()->activeInHierarchy();
  }
  // A press as the player makes it: through the hit test, so a covered button fails.
  bool Press(const Ref<Button>& button) {
    return button.Get() && World::Get().System<UISystem>().Click(button->gameObject());
  }
  // Starts a load and waits up to two simulated seconds; a result above zero is read as the advert
  // having become ready in time.
  void ReadyInterstitial() {
    Net().LoadInterstitial();
    ASSERT_GT(coretest::SecondsUntil([&] { return Net().IsInterstitialReady(); }, 2.0), 0.0);
  }
  void ReadyVideo() { ASSERT_GT(coretest::SecondsUntil([&] { return ads->IsAvailableVideo(); }, 2.0), 0.0); }

  fakes::LevelFlow flow;
  AdsManager* ads = nullptr;
  AdPages* pages = nullptr;
};

// The countdown text rounds up: it starts at 3, and after about 1.5 seconds the 1.5 left read as
// "2". Two more seconds bring the total to about 3.5, past the end, where the close button takes
// the place of the number.
TEST_F(AdPagesTest, TheHouseAdvertCountsDownThenWaitsForItsCloseButton) {
  Make(true);
  ReadyInterstitial();
  // Opened by hand, since this request is not made at a level's end and a closed gate would refuse
  // it.
  ads->isCanShowAD = true;
  ads->showIntertital(false, false, "HOME");
  coretest::Step();
  ASSERT_TRUE(Shows(pages->interstitial));
  EXPECT_EQ(pages->interstitialCountdown->text, "3");
  EXPECT_FALSE(Shows(pages->interstitialClose)) << "no way out during the countdown";
  coretest::StepSeconds(1.5);
  EXPECT_EQ(pages->interstitialCountdown->text, "2");
  coretest::StepSeconds(2.0);
  EXPECT_TRUE(Shows(pages->interstitial)) << "over, it waits for the player";
  EXPECT_TRUE(ads->isShowingIntertitial);
  EXPECT_FALSE(Shows(pages->interstitialCountdown));
  ASSERT_TRUE(Press(pages->interstitialClose));
  coretest::Step();
  EXPECT_FALSE(Shows(pages->interstitial));
  EXPECT_FALSE(ads->isShowingIntertitial) << "the rules hear the close";
}

// Uses two separate runs, so that the answer to the video closed early cannot be mistaken for the
// answer to the finished one.
TEST_F(AdPagesTest, AVideoClosedEarlyEarnsNothingAndOneWatchedToTheEndEarnsItsReward) {
  Make(true);
  ReadyVideo();
  VideoRun early;
  ads->ShowVideoReward(early.Callback());
  coretest::Step();
  ASSERT_TRUE(Shows(pages->video));
  EXPECT_TRUE(Shows(pages->videoHint));
  EXPECT_EQ(pages->videoCountdown->text, "5");
  coretest::StepSeconds(2.0);
  // The bar shows the watched share of the video's length; the tolerance leaves room for the extra
  // frame stepped before the two seconds.
  EXPECT_NEAR(pages->videoFill->fillAmount, 2.0 / AdNetworkSim::kPlayerVideoSeconds, 0.05);
  ASSERT_TRUE(Press(pages->videoClose));
  coretest::Step(2);
  EXPECT_FALSE(Shows(pages->video));
  EXPECT_EQ(early.calls, 1);
  EXPECT_FALSE(early.last) << "closed early: no reward";

  ReadyVideo();
  VideoRun full;
  ads->ShowVideoReward(full.Callback());
  // The extra 0.2 seconds carry the run just past the end, where the earned notice has replaced
  // the hint.
  coretest::StepSeconds(AdNetworkSim::kPlayerVideoSeconds + 0.2);
  EXPECT_TRUE(Shows(pages->video)) << "at its end it waits to be closed";
  EXPECT_TRUE(Shows(pages->videoEarned));
  EXPECT_FALSE(Shows(pages->videoHint));
  EXPECT_FLOAT_EQ(pages->videoFill->fillAmount, 1.f);
  EXPECT_EQ(full.calls, 0) << "the reward is told when the player closes the finished video";
  ASSERT_TRUE(Press(pages->videoClose));
  coretest::Step(2);
  EXPECT_FALSE(Shows(pages->video));
  EXPECT_EQ(full.calls, 1);
  EXPECT_TRUE(full.last);
}

// Make stores an acceptance, so it is deleted first: the text read at the end must then come from
// the form's accept button.
TEST_F(AdPagesTest, TheConsentFormWaitsForTheAnswerAndKeepsAnAcceptance) {
  Make(true);
  PlayerPrefs::DeleteKey(kConsentKey);
  Net().ShowConsentForm();
  coretest::StepSeconds(2.0);
  ASSERT_TRUE(Shows(pages->consent)) << "it never answers by itself";
  ASSERT_TRUE(Press(pages->consentAccept));
  coretest::Step();
  EXPECT_FALSE(Shows(pages->consent));
  EXPECT_EQ(PlayerPrefs::GetString(kConsentKey, "NO"), "2~2878~dv.1");
  EXPECT_TRUE(Net().CanRequestAds());
}

// The default "NO" would come back if nothing had been stored, so reading "0" proves that the
// refusal itself was written.
TEST_F(AdPagesTest, DecliningConsentIsAnAnswerTooAndAdvertsGoOnWithoutPersonalData) {
  Make(true);
  PlayerPrefs::DeleteKey(kConsentKey);
  Net().ShowConsentForm();
  coretest::Step();
  ASSERT_TRUE(Press(pages->consentDecline));
  coretest::Step();
  EXPECT_FALSE(Shows(pages->consent));
  EXPECT_EQ(PlayerPrefs::GetString(kConsentKey, "NO"), "0") << "answered: not asked again at every start";
  EXPECT_FALSE(Net().CanRequestAds());
}

// The banner request stays in force while the interstitial covers the screen: the banner returns
// with no second showBanner call, and goes for good only on HideBanner.
TEST_F(AdPagesTest, TheBannerShowsOnItsPagesButNeverOverAFullScreenAdvert) {
  Make(true);
  ads->showBanner();
  coretest::Step();
  EXPECT_TRUE(Shows(pages->banner));
  ReadyInterstitial();
  ads->isCanShowAD = true;
  ads->showIntertital(false, false, "HOME");
  coretest::Step();
  EXPECT_FALSE(Shows(pages->banner));
  // Long enough for the three-second countdown to end, as the close button cannot be pressed
  // before that.
  coretest::StepSeconds(3.5);
  Press(pages->interstitialClose);
  coretest::Step();
  EXPECT_TRUE(Shows(pages->banner)) << "back once the advert is closed";
  ads->HideBanner();
  coretest::Step();
  EXPECT_FALSE(Shows(pages->banner));
}

// With playerCloses off, the pages are drawn but take no input, and the network ends each advert
// after its own set time. A video that ends this way still earns its reward, with no button
// pressed.
TEST_F(AdPagesTest, InAScriptedRunThePagesCloseByThemselvesAndLetPressesThrough) {
  Make(false);
  EXPECT_FALSE(pages->GetComponent<CanvasGroup>()->blocksRaycasts);
  ReadyInterstitial();
  ads->isCanShowAD = true;
  ads->showIntertital(false, false, "HOME");
  coretest::Step();
  EXPECT_TRUE(Shows(pages->interstitial)) << "still drawn, for screenshots";
  // Half a second of slack on top of the advert's own length; a page still waiting for a press
  // would run into this limit.
  ASSERT_GT(coretest::SecondsUntil([&] { return !ads->isShowingIntertitial; }, AdNetworkSim::kInterstitialSeconds + 0.5), 0.0);
  coretest::Step();
  EXPECT_FALSE(Shows(pages->interstitial));

  ReadyVideo();
  VideoRun run;
  ads->ShowVideoReward(run.Callback());
  ASSERT_GT(coretest::SecondsUntil([&] { return run.calls > 0; }, AdNetworkSim::kVideoSeconds + 0.5), 0.0);
  EXPECT_TRUE(run.last);
  coretest::Step(2);
  EXPECT_FALSE(Shows(pages->video));
}

}  // namespace adpagestest

/*
 * Runs the advert controller against its simulated network and checks when it lets an advert show,
 * what it reports and how it answers its callers. The fixture offers a fake level flow whose level
 * field the tests set, and the controller picks its schedule and waiting times from that level.
 * Make must come before the helpers that use `ads`. Network state, consent text and remote
 * settings are then changed between steps to reach each case.
 */
#include "ads/AdsManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "ads/Attribution.h"
#include "ads/HandleAnalytics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/core/FakeServices.h"

namespace {


// The preference read by StoredConsent; tests write it to act as a player who has already
// answered.
constexpr const char* kConsentKey = "IABTCF_AddtlConsent";

class AdsManagerTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    World::Get().Services().Provide<ILevelFlow>(&flow);
  }
  // The consent text and the forced network state are set through static calls, so both are undone
  // before another test starts. Passing nullopt lifts the forced state.
  void TearDown() override {
    PlayerPrefs::DeleteKey(kConsentKey);
    Platform::SetNetworkReachableForTests(std::nullopt);
    CoreFixture::TearDown();
  }
  // The controller after its start; with `consented` the player answered consent before.
  AdsManager* Make(bool consented = true) {
    // Stored before the component is made, because the controller's start looks for it and opens
    // the consent dialogue when there is none.
    if (consented) PlayerPrefs::SetString(kConsentKey, "2~2878~dv.1");
    ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    coretest::Step();
    return ads;
  }
  void ReadyInterstitial() {
    ads->Network().LoadInterstitial();
    ASSERT_GT(coretest::SecondsUntil([&] { return ads->Network().IsInterstitialReady(); }, 2.0), 0.0);
  }
  // The test switch is a field of RootManager, so this makes one. A test that wants normal adverts
  // afterwards has to destroy that object again, as RewardedVideoOutcomes does.
  void SetTestAds() {
    auto* root = GameObject::Create("Root")->AddComponent<RootManager>();
    root->isTestADS = true;
  }
  // Shows one interstitial outside a level's end and lets it close: the gates restart then.
  void WatchInterstitialOutOfGame() {
    ReadyInterstitial();
    // Opened by hand, because a request outside a level's end is refused while the gate is closed.
    ads->isCanShowAD = true;
    ads->showIntertital(false, false, "HOME");
    ASSERT_TRUE(ads->isShowingIntertitial);
    ASSERT_GT(coretest::SecondsUntil([&] { return !ads->isShowingIntertitial; }, 5.0), 0.0);
  }

  fakes::LevelFlow flow;
  AdsManager* ads = nullptr;
};

// Asks for the controller's decision at each level from 0 to `last`, as at a level's end, and
// collects the levels that got a yes. It shows no advert, so no advert has to be loaded.
std::set<int> LevelEndSchedule(AdsManager* ads, fakes::LevelFlow& flow, int last) {
  std::set<int> shown;
  for (int level = 0; level <= last; ++level) {
    flow.level = level;
    if (ads->CheckedShowAD(true, true)) shown.insert(level);
  }
  return shown;
}

// The default bands start at levels 2, 15, 35, 60 and 100, with a step of 2 in each. Counting
// restarts at a band's first level, which is why 14 is followed directly by 15 and the numbers
// turn odd until 59. Levels 0 and 1 lie before the first band and get nothing.
TEST_F(AdsManagerTest, DefaultLevelEndScheduleOverTheFirst121Levels) {
  Make();
  std::set<int> expected;
  for (int i = 2; i <= 14; i += 2) expected.insert(i);
  for (int i = 15; i <= 33; i += 2) expected.insert(i);
  for (int i = 35; i <= 59; i += 2) expected.insert(i);
  for (int i = 60; i <= 98; i += 2) expected.insert(i);
  for (int i = 100; i <= 120; i += 2) expected.insert(i);
  EXPECT_EQ(LevelEndSchedule(ads, flow, 120), expected);
}

TEST_F(AdsManagerTest, PlayEntriesZeroAndMinusOne) {
  Make();
  ads->ApplyRemoteConfig({{"AdSetting_play", "0,0,0,0,0"}}, "test");
  EXPECT_EQ(LevelEndSchedule(ads, flow, 120), (std::set<int>{2, 15, 35, 60, 100}));

  ads->ApplyRemoteConfig({{"AdSetting_play", "-1,-1,-1,-1,-1"}}, "test");
  // Starts at 2, not 0: the entry -1 fills the bands but does not reach the levels before the
  // first one.
  std::set<int> every;
  for (int i = 2; i <= 120; ++i) every.insert(i);
  EXPECT_EQ(LevelEndSchedule(ads, flow, 120), every) << "every level end from the first band on";

  // One entry per band, in band order. The fourth, 3, gives 60, 63, 66 and so on; the run ends at
  // level 70, so the fifth band, from 100, is not reached.
  ads->ApplyRemoteConfig({{"AdSetting_play", "2,0,-1,3,2"}}, "test");
  const std::set<int> mixed = LevelEndSchedule(ads, flow, 70);
  EXPECT_TRUE(mixed.count(15) && !mixed.count(16) && !mixed.count(17)) << "0: only the band's first level";
  EXPECT_TRUE(mixed.count(35) && mixed.count(36) && mixed.count(59)) << "-1: every level";
  EXPECT_TRUE(mixed.count(60) && !mixed.count(61) && mixed.count(63));
}

// The cases sit on both sides of the band edges: 34 still waits 45 seconds and 35 already 50, 59
// waits 50 and 60 waits 55. Level 0, before the first band, gets 45 as well.
TEST_F(AdsManagerTest, TheInterstitialGateLastsItsBandsLengthAndOpensASecondEarly) {
  Make();
  struct Case {
    int level;
    int seconds;
  };
  for (const Case c : {Case{0, 45}, Case{34, 45}, Case{35, 50}, Case{59, 50}, Case{60, 55}, Case{120, 55}}) {
    SCOPED_TRACE(c.level);
    flow.level = c.level;
    WatchInterstitialOutOfGame();
    EXPECT_EQ(ads->ADtimeNormal, c.seconds);
    EXPECT_FALSE(ads->isCanShowAD);
    EXPECT_FALSE(ads->CheckedShowAD(false, false)) << "a pause-page action meets the closed gate";
    // The wait starts when the advert closes, which is where the helper returns. For 45 seconds
    // the gate is still closed at 43.9 and open at 44.1, so it opens at about 44.
    coretest::StepSeconds(c.seconds - 1 - 0.1);
    EXPECT_FALSE(ads->isCanShowAD);
    coretest::StepSeconds(0.2);
    EXPECT_TRUE(ads->isCanShowAD);
  }
}

TEST_F(AdsManagerTest, AnInterstitialAtALevelEndIsShownReportedAndReloaded) {
  Make();
  // Emptied after the start, so the entries and counts checked below come from this test's own
  // requests.
  HandleAnalytics::ClearForTests();
  Attribution::ClearForTests();
  ReadyInterstitial();
  flow.level = 3;
  ads->showIntertital(true, false, "BACK");
  EXPECT_FALSE(ads->isShowingIntertitial) << "level 3 is not on the schedule";
  flow.level = 4;
  // Closed on purpose: level 4 is on the schedule, and the advert must show although the gate
  // would refuse it elsewhere.
  ads->isCanShowAD = false;
  ads->showIntertital(true, false, "BACK");
  EXPECT_TRUE(ads->isShowingIntertitial) << "the gate does not apply at a level's end";
  ASSERT_FALSE(HandleAnalytics::Events().empty());
  EXPECT_EQ(HandleAnalytics::Events()[0], "AD_INTERSTITIAL_OPEN");
  ASSERT_EQ(HandleAnalytics::EventsWithParams().size(), 1u);
  // The impression is kept as JSON text in a list apart from the plain event names, so it is
  // parsed before its fields are compared.
  const auto impression = nlohmann::json::parse(HandleAnalytics::EventsWithParams()[0]);
  EXPECT_EQ(impression["event"], "ad_impression");
  EXPECT_EQ(impression["params"]["currency"], "USD");
  EXPECT_EQ(impression["params"]["ad_platform"], AdNetworkSim::kMediationName);
  // The revenue has to be a JSON number; a quoted amount would fail here.
  EXPECT_TRUE(impression["params"]["value"].is_number_float());
  for (const char* key : {"ad_source", "ad_unit_name", "ad_format"}) EXPECT_TRUE(impression["params"].contains(key));
  ASSERT_EQ(Attribution::Records().size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(Attribution::Records()[0])["currency"], "USD");

  ASSERT_GT(coretest::SecondsUntil([&] { return !ads->isShowingIntertitial; }, 5.0), 0.0);
  EXPECT_GT(coretest::SecondsUntil([&] { return ads->Network().IsInterstitialReady(); }, 2.0), 0.0) << "the next one loads";
}

// An advert is loaded and level 2 is on the schedule, so the forced offline state, and after it
// the test switch, is the sole reason for each refusal.
TEST_F(AdsManagerTest, NoInterstitialOfflineOrWithTheTestSwitch) {
  Make();
  ReadyInterstitial();
  flow.level = 2;
  Platform::SetNetworkReachableForTests(false);
  ads->showIntertital(true, false, "BACK");
  EXPECT_FALSE(ads->isShowingIntertitial);
  Platform::SetNetworkReachableForTests(std::nullopt);
  SetTestAds();
  ads->showIntertital(true, false, "BACK");
  EXPECT_FALSE(ads->isShowingIntertitial);
}

TEST_F(AdsManagerTest, FailedInterstitialLoadsAreRetriedThreeTimes) {
  // Offline before the controller exists, so that the very first load already fails.
  Platform::SetNetworkReachableForTests(false);
  Make();
  coretest::StepSeconds(5.0);
  EXPECT_EQ(ads->countLoadIntertitical, 4) << "the first failure and three retries";
  Platform::SetNetworkReachableForTests(std::nullopt);
  // With the network back, another automatic try could succeed, so an advert that is still not
  // ready shows that the retries have ended.
  coretest::StepSeconds(1.0);
  EXPECT_FALSE(ads->Network().IsInterstitialReady()) << "no fifth try by itself";
}

TEST_F(AdsManagerTest, AResumeTimeOfZeroKeepsTheResumeGateClosedUntilAPositiveOne) {
  Make();
  ads->ApplyRemoteConfig({{"Time_ResumeGame", 0}}, "test");
  EXPECT_EQ(ads->Timer_Resume, 0);
  // Closing an advert restarts the gates, so the new resume time is put to use from here.
  WatchInterstitialOutOfGame();
  coretest::StepSeconds(120.0);
  EXPECT_FALSE(ads->isCanshowADReumseCheck);
  EXPECT_FALSE(ads->isCheckCanShowADResume());

  // The value comes as text this time and as a number above; both forms are accepted. With 3
  // seconds the gate opens a second early, at about 2, which is why 2.1 is enough.
  ads->ApplyRemoteConfig({{"Time_ResumeGame", "3"}}, "test");
  WatchInterstitialOutOfGame();
  coretest::StepSeconds(2.1);
  EXPECT_TRUE(ads->isCanshowADReumseCheck);
  EXPECT_TRUE(ads->isCheckCanShowADResume());
  // The gate stays open at this point, so the refusal comes from the setting alone.
  ads->ApplyRemoteConfig({{"AdSetting_ResumeGame", 0}}, "test");
  EXPECT_FALSE(ads->isCheckCanShowADResume()) << "resume adverts switched off";
}

// Follows two returns to the game. The first shows an advert, whose close restarts the resume
// gate; the second comes while that gate is still closed.
TEST_F(AdsManagerTest, AnAppOpenAdvertOnReturnRestartsTheResumeGateWhenItCloses) {
  Make();
  ASSERT_GT(coretest::SecondsUntil([&] { return ads->IsAdAvailable(); }, 2.0), 0.0);
  // The start showed none (none was loaded then); the player leaves and comes back.
  ads->OnReturnToGame();
  EXPECT_TRUE(ads->isResumeShowAD);
  EXPECT_EQ(ads->Network().AppOpenShows(), 1);
  ASSERT_GT(coretest::SecondsUntil([&] { return !ads->isShowingAd; }, 5.0), 0.0);
  EXPECT_FALSE(ads->isResumeShowAD);
  EXPECT_FALSE(ads->isCanshowADReumseCheck) << "the resume gate restarted";
  // Waits for the next advert to load, so that the second return is not refused merely for want of
  // one.
  ASSERT_GT(coretest::SecondsUntil([&] { return ads->IsAdAvailable(); }, 2.0), 0.0);
  ads->OnReturnToGame();
  EXPECT_EQ(ads->Network().AppOpenShows(), 1) << "the gate holds the next one back";
}

// Counts the answers, so a request answered twice is noticed. The callback writes through a
// pointer to this object: it must stay alive, and after `run = {}` a late answer to an earlier
// request would count towards the new one.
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

// Takes one controller through four requests: with the test switch, offline, watched to the end
// and closed early. The order matters, as each part clears the state that would decide the next
// one.
TEST_F(AdsManagerTest, RewardedVideoOutcomes) {
  Make();
  VideoRun run;

  SetTestAds();
  ads->ShowVideoReward(run.Callback());
  EXPECT_EQ(run.calls, 1) << "the test switch answers before returning";
  EXPECT_TRUE(run.last);
  // The switch has to be gone before the next request, which it would otherwise answer at once
  // with a reward.
  Destroy(RootManager::Instance()->gameObject());
  coretest::Step();

  run = {};
  Platform::SetNetworkReachableForTests(false);
  ads->ShowVideoReward(run.Callback());
  // Longer than the five seconds a request may wait for a video, so a late timeout answer would
  // show up too.
  coretest::StepSeconds(8.0);
  EXPECT_EQ(run.calls, 0) << "offline: the request is dropped without an answer";
  // The stored callback is empty as well, so nothing is left that could answer the dropped request
  // later.
  EXPECT_FALSE(ads->onComplete);
  Platform::SetNetworkReachableForTests(std::nullopt);

  ASSERT_GT(coretest::SecondsUntil([&] { return ads->IsAvailableVideo(); }, 2.0), 0.0);
  run = {};
  ads->ShowVideoReward(run.Callback());
  EXPECT_TRUE(ads->isShowingVideoReweard);
  ASSERT_GT(coretest::SecondsUntil([&] { return run.calls > 0; }, 3.0), 0.0);
  // One more second after the answer, to catch a second call for the same video.
  coretest::StepSeconds(1.0);
  EXPECT_EQ(run.calls, 1);
  EXPECT_TRUE(run.last) << "watched to the end";
  // Exactly one: neither the test switch nor the offline request logged an opened video.
  EXPECT_EQ(std::count(HandleAnalytics::Events().begin(), HandleAnalytics::Events().end(), "AD_REWAREDVIDEO_OPEN"), 1);

  ASSERT_GT(coretest::SecondsUntil([&] { return ads->IsAvailableVideo(); }, 2.0), 0.0);
  run = {};
  // Here the network ends the video itself. This differs from a player pressing the page's close
  // button before the end, which earns nothing.
  ads->Network().closeVideoEarly = true;
  ads->ShowVideoReward(run.Callback());
  ASSERT_GT(coretest::SecondsUntil([&] { return run.calls > 0; }, 3.0), 0.0);
  coretest::StepSeconds(1.0);
  EXPECT_EQ(run.calls, 1);
  EXPECT_TRUE(run.last) << "closed before the reward notice still counts";
  ads->Network().closeVideoEarly = false;
}

TEST_F(AdsManagerTest, ARewardedRequestWaitsForAVideoAndCanBeClosed) {
  // Offline during the start, so no video is loaded by the time the test begins;
  // videoNeverAvailable then keeps it that way once the network is back.
  Platform::SetNetworkReachableForTests(false);
  Make();
  coretest::StepSeconds(1.0);
  Platform::SetNetworkReachableForTests(std::nullopt);
  ads->Network().videoNeverAvailable = true;
  ASSERT_FALSE(ads->IsAvailableVideo());
  VideoRun run;
  ads->ShowVideoReward(run.Callback());
  EXPECT_TRUE(ads->loadingAdsShown);
  // The budget of 5 goes down by one physics step per frame: 250 frames.
  coretest::Step(249);
  EXPECT_EQ(run.calls, 0);
  coretest::Step(2);
  EXPECT_EQ(run.calls, 1);
  EXPECT_FALSE(run.last);
  EXPECT_FALSE(ads->loadingAdsShown);

  run = {};
  ads->ShowVideoReward(run.Callback());
  coretest::Step(10);
  ads->StopLoadingAds();
  EXPECT_FALSE(ads->loadingAdsShown);
  // 400 frames outlast the budget of 250, so a wait that was still running would have answered by
  // now.
  coretest::Step(400);
  EXPECT_EQ(run.calls, 0) << "the overlay's close button answers nothing";

  run = {};
  // Videos may load again, so this request starts with the waiting overlay and ends with a reward,
  // not a timeout.
  ads->Network().videoNeverAvailable = false;
  ads->ShowVideoReward(run.Callback());
  EXPECT_TRUE(ads->loadingAdsShown);
  ASSERT_GT(coretest::SecondsUntil([&] { return run.calls > 0; }, 4.0), 0.0) << "a video that turns up in time is shown";
  EXPECT_TRUE(run.last);
}

TEST_F(AdsManagerTest, ConsentIsAskedAgainOnlyAtItsLevelsAndOnlyWithoutStoredConsent) {
  Make(/*consented=*/false);
  EXPECT_TRUE(ads->ConsentDialogueRunning()) << "no stored answer: the dialogue runs at start";
  EXPECT_TRUE(ads->isShowAOAWithLoadingAds) << "the loading page waits for it";
  // The player refuses, which leaves no stored consent and so lets the levels below ask again.
  ads->Network().consentAccepts = false;
  ASSERT_GT(coretest::SecondsUntil([&] { return !ads->ConsentDialogueRunning(); }, 2.0), 0.0);
  EXPECT_FALSE(AdsManager::StoredConsent());
  EXPECT_FALSE(ads->Network().ConsentGiven());

  // Names single levels, not bands: 5 and 8 ask, while 4 and 9 do not. The space after the comma
  // does no harm.
  ads->ApplyRemoteConfig({{"CMP_RESET_GAME", "5, 8"}}, "test");
  struct Case {
    int level;
    bool due;
  };
  for (const Case c : {Case{4, false}, Case{5, true}, Case{8, true}, Case{9, false}}) {
    SCOPED_TRACE(c.level);
    std::optional<bool> answer;
    ads->CheckReloadCMP_With_Level(c.level, [&](bool due) { answer = due; });
    // The callback has already run when the call returns: it tells whether the dialogue is due,
    // not what the player answers.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.due);
    EXPECT_EQ(ads->ConsentDialogueRunning(), c.due);
    // Lets a running dialogue finish before the next case. The result is not checked, since half
    // of the cases open none.
    coretest::SecondsUntil([&] { return !ads->ConsentDialogueRunning(); }, 2.0);
  }

  ads->Network().consentAccepts = true;
  // No callback is given here; the dialogue runs all the same.
  ads->CheckReloadCMP_With_Level(5, nullptr);
  ASSERT_GT(coretest::SecondsUntil([&] { return !ads->ConsentDialogueRunning(); }, 2.0), 0.0);
  EXPECT_TRUE(AdsManager::StoredConsent());
  EXPECT_TRUE(ads->Network().ConsentGiven());
  std::optional<bool> answer;
  // Level 5 is on the list and asked before, so the stored consent is what changes the answer to
  // false.
  ads->CheckReloadCMP_With_Level(5, [&](bool due) { answer = due; });
  EXPECT_EQ(answer, false) << "stored consent: never asked again";
}

TEST_F(AdsManagerTest, AConsentServiceErrorIsNotConsent) {
  PlayerPrefs::DeleteKey(kConsentKey);
  // Made by hand and not through Make, because consentFails has to be set after the component
  // exists but before the first step runs its start.
  ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
  ads->Network().consentFails = true;
  coretest::Step();
  ASSERT_GT(coretest::SecondsUntil([&] { return !ads->ConsentDialogueRunning(); }, 2.0), 0.0);
  EXPECT_FALSE(ads->Network().ConsentGiven());
  EXPECT_FALSE(ads->isShowAOAWithLoadingAds) << "the loading page goes on";
  EXPECT_GT(coretest::SecondsUntil([&] { return ads->Network().IsInterstitialReady(); }, 2.0), 0.0)
      << "adverts are still requested, without personal data";
}

// Checks which stored texts count as consent. "NO" and "0" do not, nor does "1~2" with two parts,
// while a plain "2878" and the two texts with three parts do.
TEST_F(AdsManagerTest, StoredConsentText) {
  struct Case {
    const char* text;
    bool consent;
  };
  for (const Case c : {Case{"NO", false}, Case{"0", false}, Case{"2878", true}, Case{"1~2", false},
                       Case{"1~2~3", true}, Case{"2~2878~dv.1", true}}) {
    PlayerPrefs::SetString(kConsentKey, c.text);
    EXPECT_EQ(AdsManager::StoredConsent(), c.consent) << c.text;
  }
}

TEST_F(AdsManagerTest, BadRemoteValuesKeepThePreviousOnes) {
  Make();
  const std::vector<int> levels = ads->SettingLevel;
  const std::vector<int> times = ads->SettingTimeNormal;
  // Each bad value fails in its own way: a list with a letter in it, an empty text, a number where
  // a list text is expected, a word for a number, and an array.
  ads->ApplyRemoteConfig({{"AdSetting_level", "2,x,35"},
                          {"AdSetting_time_normal", ""},
                          {"AdSetting_play", 3},
                          {"Time_ResumeGame", "soon"},
                          {"AdSetting_ResumeGame", nlohmann::json::array()},
                          {"CMP_RESET_GAME", "7, 9"}},
                         "test");
  EXPECT_EQ(ads->SettingLevel, levels);
  // The raw text keeps its old value together with the parsed list, so the two still agree.
  EXPECT_EQ(ads->AdSetting_level, "2,15,35,60,100");
  EXPECT_EQ(ads->SettingTimeNormal, times);
  EXPECT_EQ(ads->SettingPlay, (std::vector<int>{2, 2, 2, 2, 2}));
  EXPECT_EQ(ads->Timer_Resume, 10);
  EXPECT_EQ(ads->AdSetting_Resume, 1);
  EXPECT_EQ(ads->SettingShowCMP, (std::vector<int>{7, 9})) << "a good key next to bad ones still counts";

  // A document that is not an object at all is ignored as a whole.
  ads->ApplyRemoteConfig(nlohmann::json::array(), "test");
  EXPECT_EQ(ads->SettingShowCMP, (std::vector<int>{7, 9}));

  // Band lists shorter than the level bands repeat their last entry.
  ads->ApplyRemoteConfig({{"AdSetting_time_normal", "30"}}, "test");
  flow.level = 100;
  // The answer does not matter here; the check is on the gate length in force afterwards. Level
  // 100 belongs to the fifth band, yet the single entry 30 applies.
  ads->CheckedShowAD(false, false);
  EXPECT_EQ(ads->ADtimeNormal, 30);
}

// The conversion is all or nothing. On success the old content is replaced, so the 1 is gone; on a
// bad text the list keeps its 9, even for "1," where the first number could be read.
TEST_F(AdsManagerTest, ConvertStringToIntTrimsAndRefusesJunk) {
  std::vector<int> out{1};
  EXPECT_TRUE(AdsManager::ConvertStringToInt(" 4, 10 ,26", out));
  EXPECT_EQ(out, (std::vector<int>{4, 10, 26}));
  for (const char* bad : {"", "1,,2", "1;2", "1.5", "a", "1,"}) {
    std::vector<int> kept{9};
    EXPECT_FALSE(AdsManager::ConvertStringToInt(bad, kept)) << bad;
    EXPECT_EQ(kept, (std::vector<int>{9}));
  }
}

TEST_F(AdsManagerTest, TheBannerIsShownOnlyOnlineAndNotInTestMode) {
  Make();
  ads->showBanner();
  EXPECT_TRUE(ads->Network().BannerShown());
  // Hidden again first, so that the checks below cannot pass or fail on a banner left over from
  // the online call.
  ads->HideBanner();
  EXPECT_FALSE(ads->Network().BannerShown());
  Platform::SetNetworkReachableForTests(false);
  ads->showBanner();
  EXPECT_FALSE(ads->Network().BannerShown());
  Platform::SetNetworkReachableForTests(std::nullopt);
  SetTestAds();
  ads->showBanner();
  EXPECT_FALSE(ads->Network().BannerShown());
}

// Needs no fixture, as it just compares built names. Play events carry the bare level number,
// while the other level events pad it to at least three digits: 4 becomes 004, and 1234 stays
// whole. Item names are put in capitals after their prefix.
TEST(AnalyticsFormats, LevelAndItemEventNames) {
  EXPECT_EQ(HandleAnalytics::LevelPlayEvent(0), "LEVEL_PLAY_0");
  EXPECT_EQ(HandleAnalytics::LevelPlayEvent(7), "LEVEL_PLAY_7");
  EXPECT_EQ(HandleAnalytics::LevelPlayEvent(123), "LEVEL_PLAY_123");
  struct Case {
    std::string_view prefix;
    int level;
    const char* name;
  };
  for (const Case c : {Case{HandleAnalytics::LEVEL_REPLAY, 0, "LEVEL_REPLAY_000"},
                       Case{HandleAnalytics::LEVEL_REPLAY, 7, "LEVEL_REPLAY_007"},
                       Case{HandleAnalytics::LEVEL_REPLAY, 123, "LEVEL_REPLAY_123"},
                       Case{HandleAnalytics::LEVEL_SKIP, 0, "LEVEL_SKIP_000"},
                       Case{HandleAnalytics::LEVEL_WIN, 4, "LEVEL_WIN_004"},
                       Case{HandleAnalytics::LEVEL_FAIL, 4, "LEVEL_FAIL_004"},
                       Case{HandleAnalytics::LEVEL_WIN, 1234, "LEVEL_WIN_1234"}})
    EXPECT_EQ(HandleAnalytics::LevelEvent(c.prefix, c.level), c.name);
  EXPECT_EQ(HandleAnalytics::ItemEvent("BUY_", "ball_3"), "BUY_BALL_3");
  EXPECT_EQ(HandleAnalytics::ItemEvent("TRY_", "Ninja"), "TRY_NINJA");
}

TEST_F(AdsManagerTest, AnAppOpenAdvertReportsItsRevenueInDollars) {
  Make();
  ASSERT_GT(coretest::SecondsUntil([&] { return ads->IsAdAvailable(); }, 2.0), 0.0);
  // Emptied once the advert has loaded, so the single entry expected in each list comes from
  // showing it.
  HandleAnalytics::ClearForTests();
  Attribution::ClearForTests();
  ads->ShowAdIfAvailable();
  EXPECT_TRUE(ads->isShowAOAWithLoadingAds);
  ASSERT_EQ(HandleAnalytics::EventsWithParams().size(), 1u);
  const auto line = nlohmann::json::parse(HandleAnalytics::EventsWithParams()[0]);
  EXPECT_EQ(line["params"]["ad_platform"], AdNetworkSim::kAppOpenName);
  EXPECT_EQ(line["params"]["ad_source"], AdNetworkSim::kAppOpenName);
  // The network gives the amount in millionths, so it is divided by 1e6: 2,500 would be reported
  // as 0.0025 dollars. The attribution record carries the same sum under "amount".
  EXPECT_DOUBLE_EQ(line["params"]["value"].get<double>(), AdNetworkSim::kAppOpenMicros / 1e6);
  EXPECT_EQ(line["params"]["currency"], "USD");
  ASSERT_EQ(Attribution::Records().size(), 1u);
  EXPECT_DOUBLE_EQ(nlohmann::json::parse(Attribution::Records()[0])["amount"].get<double>(),
                   AdNetworkSim::kAppOpenMicros / 1e6);
}

}  // namespace

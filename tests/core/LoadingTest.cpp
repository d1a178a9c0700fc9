/*
 * Drives the loading page frame by frame and checks how its bar fills, how long it takes and when
 * it asks for the home scene. The fixture builds a scene switcher with a mask, an ads manager
 * whose advert loads are held back, and a bar image. Each test then makes its own page and steps
 * time until the page reports that it is done. The same random seeds must give the same duration,
 * so tests compare measured times exactly.
 */
#include "core/Loading.h"

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "core/SceneGame.h"
#include "data/DataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/RunSeed.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::SecondsUntil;
using coretest::Step;
using coretest::StepSeconds;

class LoadingTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    scenes = GameObject::Create("Scenes")->AddComponent<SceneGame>();
    mask = coretest::BuildMask();
    scenes->maskPage = mask;
    // Consent was answered in an earlier run and no advert loads by itself: each test hands
    // its app-open advert over.
    PlayerPrefs::SetString("IABTCF_AddtlConsent", "2~2878~dv.1");
    ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    // With loads held, an app-open advert is ready only when a test calls
    // SetAppOpenLoadedForTests(true). The tests that don't call it take the random-step path.
    ads->Network().holdLoads = true;
    Step();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* barObject = GameObject::Create("Fill", canvas->transform());
    bar = barObject->AddComponent<Image>();
  }

  Loading* MakeLoading(int seed = 1) {
    GameObject* go = GameObject::Create("LoadingPage");
    // The object is switched off while the page is added, because a component added to an active
    // object wakes inside AddComponent. The bar and the seed are therefore in place before the
    // page first runs.
    go->SetActive(false);
    auto* page = go->AddComponent<Loading>();
    page->barPercent = bar;
    page->randomSeed = seed;
    go->SetActive(true);
    return page;
  }

  void TearDown() override {
    PlayerPrefs::DeleteKey("IABTCF_AddtlConsent");
    // The folder is empty unless the skeleton test filled it, so the other tests skip this step.
    if (!skeletonFolder.empty()) coretest::ForgetTestSkeleton(skeletonFolder);
    CoreFixture::TearDown();
  }

  std::filesystem::path skeletonFolder;
  SceneGame* scenes = nullptr;
  MaskPage* mask = nullptr;
  AdsManager* ads = nullptr;
  Image* bar = nullptr;
};

TEST_F(LoadingTest, AnAvailableAdvertJumpsTheBarAndTheHomeSceneFollowsAfterOneWait) {
  ads->Network().SetAppOpenLoadedForTests(true);
  Loading* page = MakeLoading();
  Step();
  EXPECT_FLOAT_EQ(page->BarFill(), 0.f);
  StepSeconds(0.45);
  EXPECT_EQ(ads->Network().AppOpenShows(), 0) << "nothing happens in the first half second";

  // The limit of 1 s leaves room after the 0.45 s already stepped; the assertion below takes a
  // positive result to mean that the advert was shown in time.
  const double firstStep = SecondsUntil([&] { return ads->Network().AppOpenShows() > 0; }, 1.0);
  ASSERT_GT(firstStep, 0.0);
  EXPECT_FLOAT_EQ(page->BarFill(), 0.99f);
  EXPECT_TRUE(page->isShowADLoading);
  EXPECT_FALSE(page->IsDone());

  ads->Network().SetAppOpenLoadedForTests(true);  // a second advert is ready: it must not be asked for
  const double wait = SecondsUntil([&] { return page->IsDone(); }, 2.0);
  // The random wait lies between 0.08 and 1.2 s. The small allowance below absorbs rounding, and
  // the two frames above cover a wait that ends between frames.
  EXPECT_GE(wait, 0.08 - 1e-9);
  EXPECT_LE(wait, 1.2 + 2 * coretest::kFrame);
  EXPECT_FLOAT_EQ(page->BarFill(), 1.f);
  EXPECT_TRUE(mask->IsMoving()) << "the home scene is asked for through the mask";
  StepSeconds(3.0);
  EXPECT_EQ(ads->Network().AppOpenShows(), 1);
}

TEST_F(LoadingTest, WithoutAdvertTheBarFillsInRandomStepsThenAsksForHome) {
  Loading* page = MakeLoading(7);
  StepSeconds(0.5);
  std::vector<float> fills;
  // Only changes of the bar are stored, so frames spent waiting between two steps add nothing to
  // the list.
  while (!page->IsDone() && fills.size() < 100) {
    Step();
    if (fills.empty() || page->BarFill() != fills.back()) fills.push_back(page->BarFill());
  }
  ASSERT_TRUE(page->IsDone());
  ASSERT_GE(fills.size(), 2u);
  EXPECT_FLOAT_EQ(fills.back(), 1.f);
  // Steps of 0.05 to 0.15 reach 0.9 in 6 to 18 of them.
  const size_t steps = fills.size() - 1;
  // The bounds are 0.9 / 0.15 = 6 and 0.9 / 0.05 = 18. Taking one off the size leaves out the
  // closing value of 1.
  EXPECT_GE(steps, 6u);
  EXPECT_LE(steps, 18u);
  // The loop stops before the last entry because the final jump goes straight to 1 and has no
  // fixed size: from 0.98 it would be only 0.02.
  for (size_t i = 1; i + 1 < fills.size(); ++i) {
    const float step = fills[i] - fills[i - 1];
    EXPECT_GE(step, 0.05f - 1e-5f) << "step " << i;
    EXPECT_LE(step, 0.15f + 1e-5f) << "step " << i;
  }
  EXPECT_EQ(ads->Network().AppOpenShows(), 0);
}

TEST_F(LoadingTest, WaitsAreInGameTime) {
  Loading* page = MakeLoading();
  Time::SetTimeScale(0.f);
  // Twenty seconds is far longer than the opening half second, so a bar still at 0 shows that the
  // scaled clock holds the page.
  StepSeconds(20.0);
  EXPECT_FLOAT_EQ(page->BarFill(), 0.f);
  EXPECT_FALSE(page->IsDone());
  Time::SetTimeScale(1.f);
  EXPECT_GT(SecondsUntil([&] { return page->IsDone(); }, 30.0), 0.0);
}

TEST_F(LoadingTest, HoldsWhileAnAppOpenAdvertIsOnScreen) {
  ads->isShowAOAWithLoadingAds = true;
  Loading* page = MakeLoading();
  StepSeconds(5.0);
  EXPECT_FLOAT_EQ(page->BarFill(), 0.f);
  ads->isShowAOAWithLoadingAds = false;
  EXPECT_GT(SecondsUntil([&] { return page->IsDone(); }, 30.0), 0.0);
}

TEST_F(LoadingTest, TheSameSeedGivesTheSameLoading) {
  Loading* first = MakeLoading(3);
  const double a = SecondsUntil([&] { return first->IsDone(); });
  Destroy(first->gameObject());
  Loading* second = MakeLoading(3);
  const double b = SecondsUntil([&] { return second->IsDone(); });
  EXPECT_DOUBLE_EQ(a, b);
}

TEST_F(LoadingTest, TheRunSeedVariesTheStepsAndTheSameRunSeedRepeatsThem) {
  auto loadingTime = [&](uint32_t runSeed) {
    RunSeed::Set(runSeed);
    Loading* page = MakeLoading(3);
    const double t = SecondsUntil([&] { return page->IsDone(); });
    Destroy(page->gameObject());
    // One more frame lets the requested destruction take place before the next run makes its page.
    Step();
    return t;
  };
  const double a = loadingTime(1234567);
  const double b = loadingTime(7654321);
  const double again = loadingTime(1234567);
  EXPECT_NE(a, b) << "another run, other steps";
  EXPECT_DOUBLE_EQ(a, again) << "a replay with the recorded seed loads exactly as long";
  EXPECT_EQ(RunSeed::Mix(3, 0), 3u) << "no run seed: the page's own seed";
}

TEST_F(LoadingTest, TheBallSkeletonWearsTheSkinOfTheBallInUse) {
  skeletonFolder = coretest::UseTestSkeleton();
  auto* data = GameObject::Create("Data")->AddComponent<DataManager>();
  data->PlayerData().SetIndexBallUse(ItemID::Ball_3);  // a trial: in use without being owned
  GameObject* view = GameObject::Create("Ball");
  auto* skeleton = view->AddComponent<SkeletonAnimation>();
  skeleton->skeletonDataName = "test_ball";
  // The skeleton is built before the page wakes, so the page has to change the live skeleton as
  // well as the stored skin name; both are checked below.
  skeleton->Initialize(true);
  ASSERT_TRUE(skeleton->IsValid());

  GameObject* go = GameObject::Create("LoadingPage");
  go->SetActive(false);
  auto* page = go->AddComponent<Loading>();
  page->_skeletonGraphic = skeleton;
  go->SetActive(true);
  Step();
  EXPECT_EQ(skeleton->initialSkinName, "3");
  ASSERT_NE(skeleton->GetSkeleton(), nullptr);
  EXPECT_EQ(skeleton->GetSkeleton()->SkinName(), "3");
}

}  // namespace

/*
 * Checks the settings, language and rating pages in isolation: a case builds the few objects it
 * needs by hand and calls their methods directly, without pointer or key input. The base fixture
 * supplies a data manager whose saved settings the pages change, a fake audio service that records
 * music switches, and the number of URLs opened so far, so that a case sees only its own. Pages
 * with references to fill are created inactive, wired and then activated. The rating cases build
 * on the same fixture and add a page with five stars.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "engine/i18n/Localization.h"
#include "engine/platform/Platform.h"
#include "engine/ui/PointerEventData.h"
#include "meta/LanguagePage.h"
#include "meta/RateUsPage.h"
#include "meta/SettingCS.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/core/FakeServices.h"
#include "ui/SliderSetting.h"

namespace {


class SettingPagesTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    World::Get().Services().Provide<ILevelAudio>(&audio);
    data = GameObject::Create("Data")->AddComponent<DataManager>();
    coretest::Step();
    // Counted last, so that nothing opened during set-up is taken for a result of the case.
    opened = Platform::OpenedURLs().size();
  }
  void TearDown() override {
    Localization::SetLanguage(Localization::kEnglish);
    CoreFixture::TearDown();
  }
  SliderSetting* MakeSlider(const char* name) {
    GameObject* go = GameObject::Create(name);
    auto* slider = go->AddComponent<Slider>();
    auto* setting = go->AddComponent<SliderSetting>();
    setting->slider = slider;
    return setting;
  }
  // Copies the tail of the list that starts at the remembered count: with 3 opened before and 4
  // now, it returns one address.
  std::vector<std::string> NewURLs() const {
    const auto& all = Platform::OpenedURLs();
    return {all.begin() + static_cast<long>(opened), all.end()};
  }
  SettingSave& Settings() { return data->PlayerData().SettingSave; }

  fakes::LevelAudio audio;
  DataManager* data = nullptr;
  size_t opened = 0;
};

TEST_F(SettingPagesTest, ReleasingTheSliderSnapsAtTheMiddleAndAlwaysCallsBack) {
  SliderSetting* setting = MakeSlider("Switch");
  std::vector<bool> heard;
  setting->Init([&](bool on) { heard.push_back(on); });
  struct Case {
    float start;
    float released;
    bool on;
  };
  // The middle itself counts as on: 0.5 snaps to 1, while 0.49 falls back to 0. The last two cases
  // let go where the switch already stood, and the callback must still come.
  for (const Case c : {Case{0.f, 0.5f, true}, Case{0.f, 0.9f, true}, Case{1.f, 0.49f, false}, Case{0.f, 0.3f, false},
                       Case{1.f, 1.f, true}, Case{0.f, 0.f, false}}) {
    SCOPED_TRACE(c.released);
    heard.clear();
    setting->ShowDefaul(c.start >= 0.5f);
    // Moves the handle as a drag would but without a change event, so whatever lands in heard
    // comes from OnPointerUp.
    setting->slider->SetValueWithoutNotify(c.released);
    PointerEventData up;
    setting->OnPointerUp(up);
    ASSERT_EQ(heard.size(), 1u) << "released short or unchanged, the callback still hears it";
    EXPECT_EQ(heard[0], c.on);
    EXPECT_FLOAT_EQ(setting->slider->value, c.on ? 1.f : 0.f);
  }
  setting->Show(false);
  coretest::StepSeconds(SliderSetting::kShowSeconds + 0.05);
  EXPECT_FLOAT_EQ(setting->slider->value, 0.f);
}

TEST_F(SettingPagesTest, TheMusicSwitchStoresAndStartsOrStopsTheMusicAtOnce) {
  GameObject* go = GameObject::Create("Settings");
  go->SetActive(false);
  auto* page = go->AddComponent<SettingCS>();
  SliderSetting* music = MakeSlider("Music");
  // Only the music switch is wired, so the page also has to work with its other two switches
  // unset.
  page->sld_Music = music;
  go->SetActive(true);
  page->Show();
  EXPECT_FLOAT_EQ(music->slider->value, 1.f) << "a new record has music on";

  music->slider->SetValueWithoutNotify(0.2f);
  PointerEventData up;
  music->OnPointerUp(up);
  EXPECT_FALSE(Settings().OnMusic);
  ASSERT_EQ(audio.musicSwitch, (std::vector<bool>{false}));
  music->slider->SetValueWithoutNotify(0.7f);
  music->OnPointerUp(up);
  EXPECT_TRUE(Settings().OnMusic);
  EXPECT_EQ(audio.musicSwitch, (std::vector<bool>{false, true}));

  page->SetUpSound(false);
  page->SetUpVibration(false);
  EXPECT_FALSE(Settings().OnSound);
  EXPECT_FALSE(Settings().OnVibration);
  // Showing the page again must only read the record: music was switched back on above and has to
  // stay on.
  page->Show();
  EXPECT_TRUE(Settings().OnMusic);
}

TEST_F(SettingPagesTest, TheFeedbackMailWritesEveryBlankAsPercent20) {
  const std::string address = SettingCS::FeedbackAddress("help@example.com");
  // The expected text takes name and version from the platform, so it holds for any build. The
  // version goes in unescaped, which means the two searches below also require it to have no blank
  // or plus.
  EXPECT_EQ(address, "mailto:help@example.com?subject=Feedback%20" + SettingCS::MyEscapeURL(Platform::ProductName()) +
                         "%20" + Platform::Version() + "&body=Please%20tell%20us%20what%20we%20can%20improve%20in%20the%20game.");
  EXPECT_EQ(address.find('+'), std::string::npos);
  EXPECT_EQ(address.find(' '), std::string::npos);
  EXPECT_EQ(SettingCS::MyEscapeURL("a+b c"), "a%2Bb%20c") << "a plus of the text stays a plus";

  GameObject::Create("Settings")->AddComponent<SettingCS>()->FeedBack();
  const auto urls = NewURLs();
  ASSERT_EQ(urls.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a starts-with
  // test.
  EXPECT_EQ(urls[0].rfind("mailto:", 0), 0u);
}

TEST_F(SettingPagesTest, FollowUsOpensTheAppOnlyWhenItIsInstalled) {
  auto* page = GameObject::Create("Settings")->AddComponent<SettingCS>();
  Platform::SetInstalledPackagesForTests(std::vector<std::string>{});
  page->FollowUs();
  // Lifted before the checks, so that a failing ASSERT cannot leave the empty package list in
  // place for later tests.
  Platform::SetInstalledPackagesForTests(std::nullopt);
  const auto urls = NewURLs();
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0].rfind("https://", 0), 0u);
  EXPECT_TRUE(SettingCS::checkPackageAppIsPresent("nothing") == false);
}

class RateUsTest : public SettingPagesTest {
 protected:
  void SetUp() override {
    SettingPagesTest::SetUp();
    GameObject* go = GameObject::Create("RateUs");
    go->SetActive(false);
    page = go->AddComponent<RateUsPage>();
    for (int i = 0; i < 5; ++i) {
      GameObject* s = GameObject::Create("Star", go->transform());
      auto* star = s->AddComponent<RateUsStar>();
      // The index runs from 0 to 4 and equals the star's place in the list; index 4 is the fifth
      // star.
      star->index = i;
      page->lstRateUsStart.push_back(star);
    }
    go->SetActive(true);
  }
  RateUsPage* page = nullptr;
};

TEST_F(RateUsTest, StarsLightUpToTheChosenOne) {
  page->OnSelect(page->lstRateUsStart[2].Get());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(page->lstRateUsStart[i]->IsOn(), i <= 2) << i;
  // Choosing a lower star has to put out stars 1 and 2, not just light star 0.
  page->OnSelect(page->lstRateUsStart[0].Get());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(page->lstRateUsStart[i]->IsOn(), i == 0) << i;
}

TEST_F(RateUsTest, RatingOutcomes) {
  struct Case {
    int star;  // -1: none chosen
    bool store;
  };
  // Only the fifth star, index 4, leads to the store. Four stars, one star and no choice at all
  // still count as rated and close the page.
  for (const Case c : {Case{-1, false}, Case{3, false}, Case{0, false}, Case{4, true}}) {
    SCOPED_TRACE(c.star);
    data->PlayerData().HasRate = false;
    page->gameObject()->SetActive(true);
    page->curRateStar = nullptr;
    // The star is chosen before Show, so the store case also proves that Show keeps an earlier
    // choice.
    if (c.star >= 0) page->OnSelect(page->lstRateUsStart[c.star].Get());
    int continued = 0;
    page->Show([&] { ++continued; });
    // Moved forward in each round, so that NewURLs leaves out the store page of an earlier case.
    opened = Platform::OpenedURLs().size();
    page->ActionRateUs();
    EXPECT_TRUE(data->PlayerData().HasRate);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_EQ(continued, 1);
    const auto urls = NewURLs();
    ASSERT_EQ(urls.size(), c.store ? 1u : 0u);
    if (c.store) {
      EXPECT_NE(urls[0].find(Platform::PackageId()), std::string::npos);
    }
  }
}

TEST_F(RateUsTest, ClosingWithoutSubmittingLeavesTheQuestionOpen) {
  int continued = 0;
  page->Show([&] { ++continued; });
  page->OnSelect(page->lstRateUsStart[4].Get());
  page->OnClose();
  EXPECT_FALSE(data->PlayerData().HasRate);
  // The caller's continuation runs even without a rating, so whatever waits behind the page still
  // goes on.
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(NewURLs().empty());
}

TEST_F(SettingPagesTest, ChoosingALanguageSwitchesTheInterfaceAndTheSameOneTwiceChangesNothing) {
  GameObject* go = GameObject::Create("Languages");
  go->SetActive(false);
  auto* page = go->AddComponent<LanguagePage>();
  std::vector<LanguageView*> views;
  for (int i = 0; i < kLanguageCount; ++i) {
    GameObject* v = GameObject::Create("Lang", go->transform());
    auto* view = v->AddComponent<LanguageView>();
    // The enum value equals the position, so views[0] is English and views[5] is German in the
    // checks below.
    view->language = static_cast<Language>(i);
    view->border = GameObject::Create("Border", v->transform());
    page->lstLangView.push_back(view);
    views.push_back(view);
  }
  go->SetActive(true);
  Settings().Language = Language::ENGLISH;
  page->Show();
  EXPECT_EQ(page->curLanguage, views[0]);
  for (int i = 0; i < kLanguageCount; ++i) EXPECT_EQ(views[i]->border->activeSelf(), i == 0) << i;

  views[5]->OnClickButton();
  EXPECT_EQ(Settings().Language, Language::GERMAN);
  EXPECT_EQ(Localization::CurrentLanguage(), "GERMAN");
  EXPECT_EQ(page->curLanguage, views[5]);
  EXPECT_FALSE(views[0]->border->activeSelf());
  EXPECT_TRUE(views[5]->border->activeSelf());

  // Old and new view are now the same object. Code that framed the new one and then cleared the
  // old one would lose the frame here.
  views[5]->OnClickButton();
  EXPECT_EQ(page->curLanguage, views[5]) << "the same language twice";
  EXPECT_TRUE(views[5]->border->activeSelf());
  for (int i = 0; i < kLanguageCount; ++i) EXPECT_EQ(views[i]->border->activeSelf(), i == 5) << i;
}

}  // namespace

// The settings, language and rating pages as the running game has them: opened from the
// home page's gear and from the pause page, driven by pointer presses and keys on their
// shipped prefabs.
#include <gtest/gtest.h>

#include "engine/i18n/Localization.h"
#include "engine/platform/Platform.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "meta/LanguagePage.h"
#include "meta/RateUsPage.h"
#include "meta/SettingCS.h"
#include "tests/core/FakeServices.h"
#include "tests/meta/MetaTestSupport.h"

namespace settingsingame {

using metatest::Step;
using metatest::StepSeconds;

// Each case starts from HomeFixture's home scene and steps the clock after a press, so that a page
// has had half a second to open or close before it is checked.
class SettingPagesInGame : public metatest::HomeFixture {
 protected:
  // The base fixture runs first because Ui() looks the system up in the world. The fixed 1920 by
  // 1080 screen keeps Tap's coordinates the same on every machine, and the two key roles are what
  // Key(SDLK_ESCAPE) and Key(SDLK_RETURN) rely on.
  void SetUp() override {
    HomeFixture::SetUp();
    Canvas::SetScreenSizeOverride(Vector2{1920.f, 1080.f});
    UISystem& ui = Ui();
    ui.BindRoleKey(SDLK_ESCAPE, KeyRole::Back);
    ui.BindRoleKey(SDLK_RETURN, KeyRole::Default);
  }
  void TearDown() override {
    // The current language is static and outlives the world; the language cases end on another
    // one, which later tests would inherit.
    Localization::SetLanguage("ENGLISH");
    Canvas::SetScreenSizeOverride(std::nullopt);
    HomeFixture::TearDown();
  }
  static UISystem& Ui() { return World::Get().System<UISystem>(); }
  static GameObject* At(const std::string& path) { return World::Get().FindObjectByPath(path); }
  static bool Click(GameObject* widget) { return widget && Ui().Click(widget); }
  // A finger put down at `share` (0 left end, 1 right end) of a switch and lifted there.
  static void Tap(GameObject* sw, float share) {
    // The share is turned into a screen x across the switch's width: with the centre at 960 and a
    // width of 200, a share of 0.1 gives 960 - 100 + 20 = 880. Down and up use the same point, so
    // there is no drag in between.
    const RectTransform::Frame f = RectTransform::FrameOf(sw->transform());
    const Vector2 c = f.ScreenCenter();
    const float half = f.ScreenRect().width / 2.f;
    const Vector2 at{c.x - half + 2.f * half * share, c.y};
    Ui().PointerDown(0, at);
    Ui().PointerUp(0, at);
  }
  static void Key(SDL_Keycode key) {
    Ui().KeyDown(key);
    Ui().KeyUp(key);
  }
  // EXPECT does not leave the helper, so it can return null after a failure; callers have to
  // ASSERT on the result before they use it.
  SettingCS* OpenSettings() {
    OpenHome();
    EXPECT_TRUE(Click(home->btn_Setting->gameObject()));
    StepSeconds(0.5);
    SettingCS* page = UIManager::Instance()->SettingPage<SettingCS>();
    EXPECT_NE(page, nullptr);
    EXPECT_TRUE(page && page->gameObject()->activeInHierarchy());
    return page;
  }
};

TEST_F(SettingPagesInGame, TheGearOpensSettingsWhoseSwitchesShowAndChangeTheSavedValues) {
  SettingSave& settings = data->PlayerData().SettingSave;
  // Sound is turned off before the page opens, so that one switch has to differ from the other
  // two; a page showing fixed defaults would fail here.
  settings.OnSound = false;
  fakes::LevelAudio audio;
  World::Get().Services().Provide<ILevelAudio>(&audio);
  SettingCS* page = OpenSettings();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->sld_Music->IsOn());
  EXPECT_FALSE(page->sld_Sound->IsOn());
  EXPECT_TRUE(page->sld_Vibration->IsOn());

  Tap(page->sld_Music->gameObject(), 0.1f);
  EXPECT_FALSE(settings.OnMusic) << "let go short of the middle: off";
  // The whole list is compared, so this also proves that one tap makes exactly one call.
  EXPECT_EQ(audio.musicSwitch, std::vector<bool>{false}) << "the music stops at once";
  Tap(page->sld_Music->gameObject(), 0.9f);
  EXPECT_TRUE(settings.OnMusic);
  EXPECT_EQ(audio.musicSwitch, (std::vector<bool>{false, true}));
  Tap(page->sld_Sound->gameObject(), 0.8f);
  EXPECT_TRUE(settings.OnSound);

  Key(SDLK_ESCAPE);
  StepSeconds(0.5);
  EXPECT_FALSE(page->gameObject()->activeInHierarchy()) << "Esc closes the page";
}

TEST_F(SettingPagesInGame, EveryLanguageSwitchesTheOpenPagesAtOnce) {
  SettingCS* page = OpenSettings();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Click(page->btn_Language->gameObject()));
  StepSeconds(0.5);
  LanguagePage* languages = page->languagePage.Get();
  ASSERT_NE(languages, nullptr);
  ASSERT_TRUE(languages->gameObject()->activeInHierarchy());
  // With one view per language, the loop below goes through the whole set and not just the buttons
  // that happen to exist.
  ASSERT_EQ(languages->lstLangView.size(), static_cast<size_t>(kLanguageCount));
  Text* settingsTitle = page->transform()->Find("Panel/Title")->gameObject()->GetComponent<Text>();
  Text* languageTitle = languages->transform()->Find("Panel/Title")->gameObject()->GetComponent<Text>();
  for (const Ref<LanguageView>& view : languages->lstLangView) {
    const char* name = LanguageName(view->Language());
    SCOPED_TRACE(name);
    ASSERT_TRUE(Click(view->btnCur->gameObject())) << "every language button can be pressed";
    // One frame is all that both pages get to take over the new texts.
    Step();
    EXPECT_EQ(Localization::CurrentLanguage(), name);
    EXPECT_EQ(data->PlayerData().SettingSave.Language, view->Language());
    // The expected text is looked up after the switch, so it is in the new language too. That
    // alone would pass if the texts never changed, which is why the title is compared with the
    // English word after the loop.
    EXPECT_EQ(settingsTitle->text, Localization::Get("settings")) << "the page underneath follows";
    EXPECT_EQ(languageTitle->text, Localization::Get("language"));
    EXPECT_EQ(view->txt_Language->text, name) << "each button shows its language's name";
    EXPECT_TRUE(view->border->activeSelf()) << "the one in use is framed";
  }
  EXPECT_NE(settingsTitle->text, "Settings") << "the last one is not English";
  Key(SDLK_RETURN);  // confirm
  StepSeconds(0.5);
  EXPECT_FALSE(languages->gameObject()->activeInHierarchy());
  EXPECT_TRUE(page->gameObject()->activeInHierarchy()) << "only the top page closed";
}

TEST_F(SettingPagesInGame, FiveStarsFromTheSettingsPageOpenTheStorePage) {
  SettingCS* page = OpenSettings();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Click(page->btn_RateUs->gameObject()));
  StepSeconds(0.5);
  RateUsPage* rate = UIManager::Instance()->GetPageByType<RateUsPage>();
  ASSERT_NE(rate, nullptr);
  ASSERT_TRUE(rate->gameObject()->activeInHierarchy());
  ASSERT_EQ(rate->lstRateUsStart.size(), 5u);
  ASSERT_TRUE(Click(rate->lstRateUsStart[4]->gameObject()));
  for (const Ref<RateUsStar>& star : rate->lstRateUsStart) EXPECT_TRUE(star->bg_Active->activeSelf());
  // The list of opened URLs may already hold entries, so the case checks that it grows by one and
  // not its total size.
  const size_t opened = Platform::OpenedURLs().size();
  // No frame is stepped after the key: the flag, the opened address and the closed page all have
  // to be there when the key is up again.
  Key(SDLK_RETURN);  // the submit button is the page's default
  EXPECT_TRUE(data->PlayerData().HasRate);
  ASSERT_EQ(Platform::OpenedURLs().size(), opened + 1);
  EXPECT_NE(Platform::OpenedURLs().back().find("details"), std::string::npos) << Platform::OpenedURLs().back();
  EXPECT_FALSE(rate->gameObject()->activeInHierarchy());
}

TEST_F(SettingPagesInGame, ThePausePageOpensTheLanguagePageOverItAndEscClosesThemInTurn) {
  StartLevel(0);
  StepSeconds(1.5);
  hud->btn_pause->Press();
  ASSERT_TRUE(pause->gameObject()->activeSelf());
  ASSERT_TRUE(Click(pause->btn_Language->gameObject()));
  StepSeconds(0.5);
  // The pause page keeps this reference under a more general type, hence the cast; an object of
  // another type gives null and stops the case.
  auto* languages = dynamic_cast<LanguagePage*>(pause->languagePage.Get());
  ASSERT_NE(languages, nullptr);
  ASSERT_TRUE(languages->gameObject()->activeInHierarchy());
  ASSERT_TRUE(Click(languages->lstLangView[8]->btnCur->gameObject()));  // JAPANESE
  Text* paused = pause->transform()->Find("Panel/Title")->gameObject()->GetComponent<Text>();
  EXPECT_EQ(paused->text, Localization::Get("paused"));
  EXPECT_EQ(Localization::CurrentLanguage(), "JAPANESE");
  // One Esc may close only the topmost page. If the key also reached the page below, the pause
  // page would already be gone at the check after it.
  Key(SDLK_ESCAPE);
  StepSeconds(0.5);
  EXPECT_FALSE(languages->gameObject()->activeInHierarchy());
  EXPECT_TRUE(pause->gameObject()->activeSelf()) << "the pause page is still open";
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  // Closing the pause page has to restore the time scale as well, or the level would not go on at
  // normal speed.
  EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace settingsingame

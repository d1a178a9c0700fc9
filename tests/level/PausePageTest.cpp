/*
 * Opens the pause page from the HUD button in a running level and works its switches and buttons,
 * checking the effect on game time, saved settings, hearts, the map and scene changes. A test
 * calls StartLevel first, then Open, then presses a button on the page. Tests that involve adverts
 * add an AdsManager themselves, as the shared fixture has none.
 */
#include "level/PausePage.h"

#include <gtest/gtest.h>

#include "ball/ButtonKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "ui/SliderSetting.h"
#include "tests/core/FakeServices.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using leveltest::EventCounter;
using leveltest::SecondsUntil;
using leveltest::Step;
using leveltest::StepSeconds;
using TypeScene = SceneGame::TypeScene;

// The helpers use hud and pause, which stay null until StartLevel has built the level scene.
class PausePageTest : public leveltest::LevelFixture {
 protected:
  void Open() {
    hud->btn_pause->Press();
    ASSERT_TRUE(pause->gameObject()->activeSelf());
  }
  bool Shown() const { return pause->gameObject()->activeSelf(); }
  // The player drags a switch's knob to one end and lets go.
  static void Flip(SliderSetting* s, bool on) {
    Slider* slider = s->slider.Get();
    ASSERT_NE(slider, nullptr);
    // The value is set silently, so the change is taken up by the pointer release below, as when a
    // player lets go of the knob.
    slider->SetValueWithoutNotify(on ? slider->maxValue : slider->minValue);
    PointerEventData release;
    s->OnPointerUp(release);
  }
};

TEST_F(PausePageTest, GameTimeStandsStillWhileThePageShows) {
  StartLevel(0);
  StepSeconds(1.5);
  Open();
  EXPECT_EQ(Time::timeScale(), 0.f);
  const Vector2 before = BallAt();
  hud->btn_Right->PressDown();
  // The 30 frames still run at the fixed step; only game time is stopped. The position can
  // therefore be compared exactly, without a tolerance.
  StepSeconds(0.5);
  EXPECT_EQ(BallAt().x, before.x) << "nothing moves under the pause page";
  hud->btn_Right->PressUp();
  pause->btn_Close->Press();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(PausePageTest, TheSwitchesShowAndChangeTheSavedSettings) {
  StartLevel(0);
  SettingSave& settings = data->PlayerData().SettingSave;
  // Changed before the page opens, because the switches take their positions from the saved
  // settings when it is shown.
  settings.OnSound = false;
  Open();
  EXPECT_TRUE(pause->sld_Music->IsOn());
  EXPECT_FALSE(pause->sld_Sound->IsOn());

  fakes::LevelAudio audio;
  // Provided after opening, so the fake records only what the flips cause.
  World::Get().Services().Provide<ILevelAudio>(&audio);
  // A reference, not a copy, so the size checked at the end includes anything a second Show would
  // have added.
  const std::vector<bool>& music = audio.musicSwitch;
  EventCounter<EventStruct::ChangeSound> sounds;
  Flip(pause->sld_Music.Get(), false);
  Flip(pause->sld_Sound.Get(), true);
  Flip(pause->sld_Vibration.Get(), false);
  EXPECT_FALSE(settings.OnMusic);
  EXPECT_TRUE(settings.OnSound);
  EXPECT_FALSE(settings.OnVibration);
  EXPECT_EQ(music, std::vector<bool>{false});
  // Three flips give one sound event and one music call; the vibration flip adds to neither.
  ASSERT_EQ(sounds.count, 1);
  EXPECT_TRUE(sounds.records[0].On);

  // Showing the page again reports nothing.
  pause->Show();
  EXPECT_EQ(sounds.count, 1);
  EXPECT_EQ(music.size(), 1u);
}

TEST_F(PausePageTest, RetryWithoutAHeartKeepsTheLevelGoingAndSaysWhy) {
  StartLevel(0);
  managers->AddComponent<AdsManager>();
  SetHearts(0, 3);
  StepSeconds(1.5);
  // Takes a life, 3 to 2, so that the 2 checked at the end tells a level that kept going from a
  // restarted one, which would be back at 3.
  ball->GetAttack(1, false);
  Map* map = flow->CurMap.Get();
  Open();
  pause->btn_Retry->Press();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(noticeText->text, Localization::Get("dont have heart"));
  EXPECT_EQ(noticeText->text, "You have no hearts left");
  EXPECT_EQ(Amount(ItemID::Free_Heart), 3) << "a Free_Heart does not pay for a retry";
  ASSERT_EQ(AdsBridge::InterstitialRequests().size(), 1u);
  EXPECT_FALSE(AdsBridge::InterstitialRequests()[0].isInGame);
  EXPECT_TRUE(AdsBridge::InterstitialRequests()[0].isReplay);
  Step();
  EXPECT_EQ(flow->CurMap.Get(), map);
  EXPECT_EQ(flow->CurHeart, 2);
}

TEST_F(PausePageTest, RetryWithHeartsSpendsOneAndRestartsTheMap) {
  StartLevel(0);
  SetHearts(2, 0);
  StepSeconds(1.5);
  ball->GetAttack(1, false);
  PutBall({6.f, 0.5f});
  // Held as a Ref, which reads null once the old map is destroyed; a raw pointer could not show
  // that.
  Ref<Map> before = flow->CurMap;
  Open();
  pause->btn_Retry->Press();
  Step();
  EXPECT_EQ(Amount(ItemID::Heart), 1);
  EXPECT_EQ(flow->CurHeart, 3);
  EXPECT_EQ(before.Get(), nullptr) << "the map is copied anew";
  ASSERT_NE(flow->CurMap.Get(), nullptr);
  // The old ball went with its map, so the pointer must be fetched again before BallAt uses it.
  ball = flow->Ball();
  EXPECT_NEAR(BallAt().x, 0.f, 0.05f) << "back at the start";
  EXPECT_FALSE(Shown());
}

TEST_F(PausePageTest, HomeLeavesForTheHomePageInPlainMode) {
  StartLevel(0);
  // Set to another value first, so that Home at the end can only come from the button.
  flow->HomeType = TypeHome::Lose;
  Open();
  pause->btn_Home->Press();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(LoadRequested(TypeScene::Home));
  EXPECT_EQ(flow->HomeType, TypeHome::Home);
}

TEST_F(PausePageTest, SkipRunsOnlyAfterAWatchedVideo) {
  StartLevel(5);
  managers->AddComponent<AdsManager>();
  SetHearts(0, 0);
  Open();

  AdsBridge::SetVideoResultForTests(false);
  pause->btn_Skip->Press();
  // The extra 0.1 seconds takes the clock past the end of the video, so its result has arrived.
  StepSeconds(AdsBridge::kVideoSeconds + 0.1);
  EXPECT_TRUE(Shown()) << "a declined video leaves the page open";
  EXPECT_EQ(flow->CurLevel, 5);
  EXPECT_FALSE(World::Get().Scenes().IsLoading());

  AdsBridge::SetVideoResultForTests(true);
  pause->btn_Skip->Press();
  StepSeconds(AdsBridge::kVideoSeconds * 0.5);
  EXPECT_EQ(flow->CurLevel, 5) << "the skip waits for the end of the video";
  ASSERT_GT(SecondsUntil([&] { return flow->CurLevel == 6; }, 1.0), 0.0) << "the video plays on real time";
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_TRUE(LoadRequested(TypeScene::InGame));
  EXPECT_EQ(data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level, 6);
  // Skipping is paid for by the video: it went through with no hearts, and the count is still 0.
  EXPECT_EQ(Amount(ItemID::Heart), 0);
}

}  // namespace

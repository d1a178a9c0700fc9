/*
 * Tests the countdown that reports the whole seconds left and then calls its finish callback once.
 * The target is a moment on the local clock, but the waiting is done in game time, so the fixture
 * pins that clock, sets the time scale to 1 and lets the tests step time by hand. The last two
 * tests borrow the fixture for other timed displays: the overlay of the retry button and the fade
 * of a warning sign.
 */
#include "level/CountDownt.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "level/Btn_Retry.h"
#include "level/Warning.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using leveltest::Step;
using leveltest::StepSeconds;

class CountDowntTest : public testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Time::SetTimeScale(1.f);
    // Pinned so that a target built from Now() lies exactly as far ahead as asked; TearDown hands
    // the clock back to the system.
    LocalClock::Set(*DateTime::ParseIso("2026-12-23T10:00:00"));
    count = GameObject::Create("Count")->AddComponent<CountDownt>();
  }
  void TearDown() override {
    World::Reset();
    LocalClock::UseSystemTime();
  }
  // Updates and finishes add up over the runs of one test, so a test that starts several has to
  // reset or allow for them.
  void Run(double secondsAhead) {
    count->Run(DateTime::Now().AddSeconds(secondsAhead), [this](std::chrono::seconds left) { updates.push_back(static_cast<int>(left.count())); },
               [this] { ++finished; });
  }

  CountDownt* count = nullptr;
  std::vector<int> updates;
  int finished = 0;
};

TEST_F(CountDowntTest, CountsTheWholeSecondsDownInGameTimeThenFinishes) {
  Run(10.5);
  EXPECT_TRUE(count->Runing());
  StepSeconds(0.1);
  ASSERT_FALSE(updates.empty());
  EXPECT_EQ(updates.front(), 10) << "whole seconds, truncated";
  StepSeconds(5.0);
  EXPECT_EQ(updates.back(), 5);
  Time::SetTimeScale(0.f);
  StepSeconds(3.0);
  EXPECT_EQ(updates.back(), 5) << "the count stands still under the pause page";
  Time::SetTimeScale(1.f);
  // The half second was dropped at the start, so the count lasts 10 s of game time. This step ends
  // at 9.9 s, the next at 10.1 s; the 3 s of pause do not count.
  StepSeconds(4.8);
  EXPECT_EQ(finished, 0);
  StepSeconds(0.2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(updates.back(), 0);
  EXPECT_FALSE(count->Runing());
  for (size_t i = 1; i < updates.size(); ++i) EXPECT_LE(updates[i], updates[i - 1]);
}

TEST_F(CountDowntTest, ATargetNotInTheFutureFinishesAtOnce) {
  // 0.6 s is cut to 0 whole seconds, so it ends inside Run like a target in the past, without a
  // step.
  for (double ahead : {-5.0, 0.0, 0.6}) {
    SCOPED_TRACE(ahead);
    finished = 0;
    Run(ahead);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(count->Runing());
  }
}

TEST_F(CountDowntTest, StopFinishesOnlyWhenAsked) {
  Run(10);
  StepSeconds(1);
  count->Stop(false);
  EXPECT_FALSE(count->Runing());
  StepSeconds(10);
  EXPECT_EQ(finished, 0);
  Run(10);
  count->Stop(true);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(updates.back(), 0);

  // A new run drops the old one without its finish.
  Run(3);
  Run(6);
  // The dropped run would have ended at 3 s; the count of finishes still at 1 shows it did not.
  // The new one ends at 6 s, before the 6.1 s reached below.
  StepSeconds(4);
  EXPECT_EQ(finished, 1);
  StepSeconds(2.1);
  EXPECT_EQ(finished, 2);
}

TEST_F(CountDowntTest, TheRetryOverlayDrainsOverFiveSeconds) {
  GameObject* overlay = GameObject::Create("Overlay");
  auto* image = overlay->AddComponent<Image>();
  // Off beforehand, so that it is RunCountDownt that has to show it.
  overlay->SetActive(false);
  auto* retry = GameObject::Create("Retry")->AddComponent<Btn_Retry>();
  retry->objDisable = image;
  retry->RunCountDownt();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(image->fillAmount, 1.f);
  StepSeconds(2.5);
  EXPECT_NEAR(image->fillAmount, 0.5f, 0.02f) << "linear";
  StepSeconds(2.6);
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(CountDowntTest, AWarningFadesInEachTimeItIsShownAndThenStaysOpaque) {
  GameObject* sign = GameObject::Create("Warning");
  auto* sprite = sign->AddComponent<SpriteRenderer>();
  // Off before the Warning is added, so its sprite and fade time are set by the time Show() turns
  // the sign on.
  sign->SetActive(false);
  auto* warning = sign->AddComponent<Warning>();
  warning->sprite = sprite;
  warning->timeLoopTurn = 1.f;
  warning->Show();
  EXPECT_TRUE(sign->activeSelf());
  EXPECT_EQ(sprite->color.a, 0.f);
  StepSeconds(1.1);
  EXPECT_EQ(sprite->color, Color::white());
  StepSeconds(2);
  EXPECT_EQ(sprite->color, Color::white());
  sign->SetActive(false);
  // Switched on directly, without Show(): being enabled is enough to start the fade again.
  sign->SetActive(true);
  EXPECT_EQ(sprite->color.a, 0.f) << "shown again: it fades in again";
}

}  // namespace

/*
 * Follows a CountdownTimer from being shown to running out or being hidden early. While it runs,
 * the bar's x scale is the remaining share of the time; either ending calls the static
 * turnOffSkill hook, which the fixture replaces with a recorder. The tests check that one showing
 * gives one call, that the count follows game time, and that each showing starts afresh.
 */
#include "core/CountdownTimer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/core/CoreTestSupport.h"

namespace {

using coretest::Step;
using coretest::StepSeconds;

class CountdownTimerTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    player = GameObject::Create("Ball");
    player->tag = "Player";
    // The hook is static and captures this fixture, so TearDown must clear it before the fixture
    // is gone.
    CountdownTimer::turnOffSkill = [this](GameObject* ball, SkillType type) { turnedOff.emplace_back(ball, type); };
    GameObject* go = GameObject::Create("MagnetTimer");
    // Kept hidden until each test shows it, so the bar, type and time are set before the countdown
    // can start.
    go->SetActive(false);
    timer = go->AddComponent<CountdownTimer>();
    bar = GameObject::Create("Bar", go->transform())->transform();
    timer->image = bar;
    timer->type = SkillType::UNDIE;
    timer->time = 5.f;
  }
  void TearDown() override {
    CountdownTimer::turnOffSkill = nullptr;
    CoreFixture::TearDown();
  }

  GameObject* player = nullptr;
  CountdownTimer* timer = nullptr;
  Transform* bar = nullptr;
  std::vector<std::pair<GameObject*, SkillType>> turnedOff;
};

TEST_F(CountdownTimerTest, RunsDownTheBarThenEndsTheSkill) {
  timer->SetActive(true);
  EXPECT_TRUE(timer->timerIsRunning);
  // No test assigns ball; the timer has to find the player object by itself.
  EXPECT_EQ(timer->ball.Get(), player);
  StepSeconds(2.0);
  EXPECT_NEAR(bar->localScale().x, 3.f / 5.f, 0.02f);
  EXPECT_FLOAT_EQ(bar->localScale().y, 1.f);
  EXPECT_TRUE(turnedOff.empty());
  // Brings the total to 5.1 s, just past the 5 s limit.
  StepSeconds(3.1);
  ASSERT_EQ(turnedOff.size(), 1u) << "the skill is turned off once";
  EXPECT_EQ(turnedOff[0], std::make_pair(player, SkillType::UNDIE));
  EXPECT_FALSE(timer->gameObject()->activeSelf());
  EXPECT_FALSE(timer->timerIsRunning);
  EXPECT_EQ(bar->localScale(), Vector3::one()) << "ready for the next showing";
}

TEST_F(CountdownTimerTest, HiddenEarlyTheSkillIsTurnedOffAtOnce) {
  timer->SetActive(true);
  StepSeconds(2.0);
  timer->SetActive(false);
  ASSERT_EQ(turnedOff.size(), 1u);
  EXPECT_EQ(turnedOff[0].second, SkillType::UNDIE);
  EXPECT_FALSE(timer->timerIsRunning);
  // Passes the moment the countdown would have run out, to show that the early hide does not lead
  // to a second call.
  StepSeconds(5.0);
  EXPECT_EQ(turnedOff.size(), 1u);
}

TEST_F(CountdownTimerTest, CountsInGameTime) {
  timer->SetActive(true);
  Time::SetTimeScale(0.f);
  StepSeconds(10.0);
  EXPECT_TRUE(turnedOff.empty());
  EXPECT_FLOAT_EQ(timer->timeRemaining, 5.f);
}

TEST_F(CountdownTimerTest, ShowingAgainStartsFromTheFullTime) {
  timer->SetActive(true);
  StepSeconds(4.0);
  timer->SetActive(false);
  timer->SetActive(true);
  EXPECT_FLOAT_EQ(timer->timeRemaining, 5.f);
  // Eight seconds in total, but only four since the second showing. A timer that had kept its old
  // remainder of 1 s would have run out by now and made a second call.
  StepSeconds(4.0);
  EXPECT_EQ(turnedOff.size(), 1u) << "only the early hide so far";
}

TEST_F(CountdownTimerTest, WithoutAWayToTheSkillsItSaysSo) {
  CountdownTimer::turnOffSkill = nullptr;
  LogCapture log;
  timer->SetActive(true);
  timer->SetActive(false);
  EXPECT_TRUE(log.Contains("skill", LogLevel::Error));
}

}  // namespace

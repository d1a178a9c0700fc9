// A ball whose body stops being a number: reported once, counted as fallen out, never a win.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "level/GateCS.h"
#include "tests/level/LevelTestSupport.h"

namespace {

using leveltest::EventCounter;
using leveltest::SecondsUntil;
using leveltest::Step;
using leveltest::StepSeconds;

// Breaks the ball's physics body on purpose while it stands in an open gate, the spot where a win
// would otherwise be expected, and checks that the level treats it as a fall. Poison writes the
// bad velocity and the next physics step carries it into the position. The log capture and event
// counter start only after the gate has opened, so they hold just what follows the break.
class NotFiniteBallTest : public leveltest::LevelFixture {
 protected:
  void Poison() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ball->Body()->Box2DBody()->SetLinearVelocity({nan, nan});
  }
  bool Finite() const {
    const Vector2 p = BallAt();
    return std::isfinite(p.x) && std::isfinite(p.y);
  }
};

TEST_F(NotFiniteBallTest, ItCountsAsFallenOutIsReportedOnceAndNeverWins) {
  StartLevel(0);
  StepSeconds(1.5);
  GateCS* gate = flow->Gate();
  ASSERT_NE(gate, nullptr);
  PutBall({18.f, 0.5f});  // opens the gate
  Step(3);
  ASSERT_TRUE(gate->IsOpen());
  StepSeconds(2.5);

  LogCapture log;
  EventCounter<EventStruct::EventInGame> events;
  const int lives = flow->CurHeart;
  PutBall({20.f, 0.5f});  // inside the open gate...
  Poison();               // ...as the body breaks
  Step(2);
  EXPECT_TRUE(Finite()) << "put back where it last was";
  EXPECT_EQ(ball->status, Ball::BallStatus::Block) << "held like a fallen ball";
  Poison();  // and again: still one report
  StepSeconds(2.2);
  int reports = 0;
  // The comparison adds 0 or 1, so a log line counts once however often it holds the words.
  for (const auto& line : log.Lines()) reports += line.text.find("is not a number") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(log.Contains("Ball \"", LogLevel::Error));
  // The body was broken twice, yet only one life is gone, because the second break came while the
  // ball was already held.
  EXPECT_EQ(flow->CurHeart, lives - 1) << "a fall costs a life";
  StepSeconds(4.0);
  EXPECT_TRUE(Finite());
  for (const auto& e : events.records) EXPECT_NE(e.status, StatusInGame::WinGame);
  EXPECT_NE(ball->status, Ball::BallStatus::Win);
  EXPECT_EQ(data->PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level, 0) << "no win recorded";
}

}  // namespace

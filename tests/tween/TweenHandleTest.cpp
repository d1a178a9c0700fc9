/*
 * Drives single tweens through their handles: settings chained after creation, pausing, killing,
 * completing, and use after the tween is over. A typical test creates a tween, sets it up before
 * the first frame, steps the simulated world and reads the value written or the callbacks run. The
 * delay has to be set before the tween starts. A handle names a tween and does not own it, so
 * copies act on the same one and may outlive it.
 */
#include "engine/tween/TweenHandle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/tween/TweenFixture.h"

namespace {

class TweenHandleTest : public TweenFixture {};

// A loops value of -1 repeats for ever, and seconds may lie past the end to show where a finished
// tween rests.
struct LoopCase {
  LoopType type;
  int loops;
  double seconds;
  float expected;
};

// A linear 0 -> 10 over one second, sampled at given times.
TEST_F(TweenHandleTest, LoopsRestartYoyoOrCarryOn) {
  // Yoyo turns round on every second loop: at 1.75 s it is three quarters of the way back, 2.5,
  // and with two loops it rests at 0, with three at 10. Incremental adds the full distance per
  // loop, so 1.5 s gives 10 + 5 = 15. At 11.25 s the endless yoyo is in its twelfth loop, a way
  // back, hence 7.5.
  const LoopCase cases[] = {
      {LoopType::Restart, 2, 0.5, 5.f},       {LoopType::Restart, 2, 1.25, 2.5f},
      {LoopType::Restart, 2, 3.0, 10.f},      {LoopType::Yoyo, 2, 0.5, 5.f},
      {LoopType::Yoyo, 2, 1.25, 7.5f},        {LoopType::Yoyo, 2, 1.75, 2.5f},
      {LoopType::Yoyo, 2, 3.0, 0.f},          {LoopType::Yoyo, 3, 2.25, 2.5f},
      {LoopType::Yoyo, 3, 4.0, 10.f},         {LoopType::Incremental, 3, 1.5, 15.f},
      {LoopType::Incremental, 3, 5.0, 30.f},  {LoopType::Yoyo, -1, 10.5, 5.f},
      {LoopType::Yoyo, -1, 11.25, 7.5f},      {LoopType::Restart, -1, 7.25, 2.5f},
  };
  for (const LoopCase& c : cases) {
    // SetUp runs once for the whole table, so each row clears the world itself. Otherwise endless
    // tweens from earlier rows would go on writing to a value that is out of scope.
    World::Reset();
    // Outside the range of expected values, so a tween that never writes fails the row.
    float value = -1.f;
    Tween::Float(0.f, 10.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    RunSeconds(c.seconds);
    EXPECT_NEAR(value, c.expected, 1e-3f) << "type " << static_cast<int>(c.type) << " loops " << c.loops << " at "
                                          << c.seconds;
  }
}

TEST_F(TweenHandleTest, YoyoPlaysTheEaseBackwardsOnTheWayBack) {
  float value = -1.f;
  // At 1.25 s the way back has covered a quarter, so the ease is read at 0.75 and gives 0.5625.
  // Easing the return trip forwards would give 1 - 0.0625 = 0.9375 instead.
  Tween::Float(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  RunSeconds(0.5);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
  RunSeconds(0.25);
  EXPECT_NEAR(value, 0.5625f, 1e-4f);
  RunSeconds(0.5);
  EXPECT_NEAR(value, 0.5625f, 1e-4f);  // the same spot on the way back
}

TEST_F(TweenHandleTest, StepCompleteRunsEveryLoopAndCompleteOnceAtTheEnd) {
  std::string events;
  Tween::Float(0.f, 1.f, 0.5f, [](float) {})
      .SetLoops(3, LoopType::Yoyo)
      .OnStart([&] { events += "start;"; })
      .OnStepComplete([&] { events += "step;"; })
      .OnComplete([&] { events += "done;"; });
  RunSeconds(3.0);
  // The last loop counts as a step too, and its step call comes before the completion.
  EXPECT_EQ(events, "start;step;step;step;done;");
}

TEST_F(TweenHandleTest, AForeverLoopNeverCompletesUntilKilledWithCompletion) {
  Transform* t = NewObject();
  int steps = 0;
  int completes = 0;
  TweenHandle h = Tween::LocalMoveX(t, 4.f, 1.f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
  RunSeconds(5.5);  // in the sixth loop, on the way back
  // Loops ended at 1, 2, 3, 4 and 5 s.
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(h.IsPlaying());
  h.Kill(true);  // to the end of the loop it is in
  // The sixth loop runs from 4 back to 0, so completing it lands on the start value and not on the
  // target.
  EXPECT_NEAR(t->localPosition().x, 0.f, 1e-4f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenHandleTest, KillLeavesTheValueWhereItIsAndSkipsCompletion) {
  Transform* t = NewObject();
  int completes = 0;
  int updates = 0;
  TweenHandle h = Tween::LocalMoveX(t, 10.f, 1.f)
                      .SetEase(Ease::Linear)
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++completes; });
  RunSeconds(0.5);
  h.Kill();
  // Taken right after the kill; the same count a second later shows that no frame reached the
  // tween since.
  const int updatesAtKill = updates;
  RunSeconds(1.0);
  EXPECT_NEAR(t->localPosition().x, 5.f, 1e-3f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(updates, updatesAtKill);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenHandleTest, KillWithCompletionJumpsToTheEndEvenDuringTheDelay) {
  Transform* t = NewObject("Thing", {1.f, 0.f});
  std::string events;
  TweenHandle h = Tween::LocalMoveX(t, 10.f, 1.f)
                      .SetDelay(2.f)
                      .SetLoops(2, LoopType::Restart)
                      .OnStart([&] { events += "start;"; })
                      .OnComplete([&] { events += "done;"; });
  // Far less than the two-second delay, so the tween has not started when it is killed.
  Run(10);
  h.Kill(true);
  EXPECT_NEAR(t->localPosition().x, 10.f, 1e-4f);
  // Completing early still runs the start callback first, so code that prepares something there
  // can count on it before the completion.
  EXPECT_EQ(events, "start;done;");
  h.Kill(true);  // already over: nothing runs twice
  EXPECT_EQ(events, "start;done;");
}

TEST_F(TweenHandleTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  Transform* t = NewObject();
  TweenHandle h = Tween::LocalMoveX(t, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
  RunSeconds(0.25);
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.f);
  EXPECT_TRUE(h.IsPlaying());
  t->SetLocalPosition({6.f, 0.f});  // moved by something else before the tween starts
  RunSeconds(0.75);                 // half a second into the tween
  // Half way from 6 to 10 is 8. A start value read at creation would give 5.
  EXPECT_NEAR(t->localPosition().x, 8.f, 1e-3f);
  // 60 frames have run so far, so this stops at the 89th, one short of the end.
  Run(29);
  EXPECT_TRUE(h.IsActive());
  Run(1);  // 0.5 s delay + 1 s: the 90th frame ends it
  EXPECT_FALSE(h.IsActive());
  EXPECT_FLOAT_EQ(t->localPosition().x, 10.f);
}

TEST_F(TweenHandleTest, ADelayThatIsNotAPositiveNumberStartsAtOnce) {
  LogCapture log;
  float value = 0.f;
  Tween::Float(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetDelay(-3.f).SetEase(Ease::Linear);
  RunSeconds(0.5);
  // The negative delay reads as none: half a second in, the tween is half way.
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_TRUE(log.Contains("delay of -3", LogLevel::Warning));
}

struct ClockCase {
  bool realTime;
  float timeScale;
  // For a tween from 0 to 10 over one second, so it is ten times the speed of the clock the tween
  // follows.
  float expectedAfterOneSecond;
};

TEST_F(TweenHandleTest, GameTimeTweensFollowTheTimeScaleRealTimeOnesDoNot) {
  const ClockCase cases[] = {
      {false, 1.f, 10.f}, {false, 0.f, 0.f}, {false, 0.5f, 5.f},
      {true, 1.f, 10.f},  {true, 0.f, 10.f}, {true, 0.5f, 10.f},
  };
  for (const ClockCase& c : cases) {
    World::Reset();
    // Comes after the reset and before the first frame, so the whole second runs at this scale.
    Time::SetTimeScale(c.timeScale);
    float value = 0.f;
    Tween::Float(0.f, 10.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetUpdate(c.realTime);
    RunSeconds(1.0);
    EXPECT_NEAR(value, c.expectedAfterOneSecond, 1e-3f) << "real " << c.realTime << " scale " << c.timeScale;
  }
}

TEST_F(TweenHandleTest, APausedGameGoesOnWhereItStoppedWhenTheTimeScaleComesBack) {
  Transform* t = NewObject();
  TweenHandle h = Tween::LocalMoveX(t, 10.f, 1.f).SetEase(Ease::Linear);
  RunSeconds(0.5);
  Time::SetTimeScale(0.f);
  // Three times the tween's length, so a clock that still crept along would show in the position.
  RunSeconds(3.0);
  EXPECT_NEAR(t->localPosition().x, 5.f, 1e-3f);
  EXPECT_TRUE(h.IsPlaying());  // the time scale does not pause a tween, it only stops its clock
  Time::SetTimeScale(1.f);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(t->localPosition().x, 10.f);
}

TEST_F(TweenHandleTest, PauseHoldsATweenAndPlayResumesIt) {
  float value = 0.f;
  TweenHandle h = Tween::Float(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  RunSeconds(0.25);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_TRUE(h.IsActive());
  // As long as the whole tween, yet none of it counts: once played again, the value reaches 0.25 +
  // 0.5 = 0.75.
  RunSeconds(1.0);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
  h.Play();
  EXPECT_TRUE(h.IsPlaying());
  RunSeconds(0.5);
  EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenHandleTest, EaseSettingsShapeTheWay) {
  float quad = 0.f;
  float back = 0.f;
  float strongBack = 0.f;
  Tween::Float(0.f, 1.f, 1.f, [&](float v) { quad = v; }).SetEase(Ease::InQuad);
  Tween::Float(0.f, 1.f, 1.f, [&](float v) { back = v; }).SetEase(Ease::OutBack);
  Tween::Float(0.f, 1.f, 1.f, [&](float v) { strongBack = v; }).SetEase(Ease::OutBack, 4.f);
  RunSeconds(0.5);
  EXPECT_NEAR(quad, 0.25f, 1e-4f);
  // Compared with Evaluate itself, so this checks that the handle passes on the curve and its
  // strength, not the shape of the curve.
  EXPECT_NEAR(back, Easing::Evaluate(Ease::OutBack, 0.5f), 1e-4f);
  EXPECT_NEAR(strongBack, Easing::Evaluate(Ease::OutBack, 0.5f, 4.f), 1e-4f);
  EXPECT_GT(strongBack, back);
}

TEST_F(TweenHandleTest, IsPlayingFollowsTheLifeOfTheTween) {
  // A handle made without a tween answers no to both questions and ignores either kind of kill.
  TweenHandle empty;
  EXPECT_FALSE(empty.IsPlaying());
  EXPECT_FALSE(empty.IsActive());
  empty.Kill();  // harmless
  empty.Kill(true);
  TweenHandle h = Tween::DelayedCall(0.5f, [] {});
  // Already true before the first frame: a tween counts as playing while it waits.
  EXPECT_TRUE(h.IsPlaying());
  EXPECT_TRUE(static_cast<bool>(h));
  RunSeconds(0.5);
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_FALSE(static_cast<bool>(h));
}

TEST_F(TweenHandleTest, CopiesNameTheSameTweenAndKillingTwiceOrAfterTheEndIsHarmless) {
  int completes = 0;
  TweenHandle a = Tween::Float(0.f, 1.f, 0.5f, [](float) {}).OnComplete([&] { ++completes; });
  TweenHandle b = a;
  EXPECT_TRUE(a == b);
  b.Kill();
  EXPECT_FALSE(a.IsActive());
  a.Kill();
  // Asking for completion after a plain kill must not bring the skipped callback back.
  a.Kill(true);
  EXPECT_EQ(completes, 0);

  TweenHandle c = Tween::Float(0.f, 1.f, 0.5f, [](float) {});
  RunSeconds(0.5);
  EXPECT_FALSE(c.IsActive());
  c.Kill();
  c.Kill(true);
  c.SetEase(Ease::InQuad).SetLoops(3).OnComplete([&] { ++completes; });  // a finished tween ignores settings
  RunSeconds(1.0);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenHandleTest, AStaleHandleNeverReachesANewerTweenInItsPlace) {
  TweenHandle old = Tween::Float(0.f, 1.f, 1.f, [](float) {});
  old.Kill();
  int calls = 0;
  TweenHandle fresh = Tween::DelayedCall(0.1f, [&] { ++calls; });  // reuses the freed entry
  // The old handle may point at the same entry, so a check of the entry alone would stop the new
  // tween here.
  old.Kill();
  old.Pause();
  EXPECT_TRUE(fresh.IsPlaying());
  // The new world starts over with its entries, and neither handle from before may match a tween
  // in it.
  World::Reset();
  TweenHandle afterReset = Tween::DelayedCall(0.1f, [&] { ++calls; });
  old.Kill();
  fresh.Kill();
  EXPECT_TRUE(afterReset.IsPlaying());
  RunSeconds(0.2);
  // Just the call made after the reset ran; fresh went with the old world before its time was up.
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenHandleTest, HandlesDoNothingOnceTheWorldIsGone) {
  TweenHandle h = Tween::DelayedCall(1.f, [] {});
  World::Reset();
  EXPECT_FALSE(h.IsActive());
  // With the tween gone there is nothing left to complete or delay, and these calls must not
  // create anything either.
  h.Kill(true);
  h.SetDelay(2.f);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenHandleTest, SettingsThatComeTooLateAreRefusedWithAWarning) {
  LogCapture log;
  TweenHandle h = Tween::Float(0.f, 1.f, 1.f, [](float) {});
  // The first frame starts the tween, and the settings below come too late from then on.
  Run(1);
  // The refused delay still returns a usable handle, so the chain goes on to SetRelative.
  h.SetDelay(1.f).SetRelative();
  EXPECT_TRUE(log.Contains("delay of a tween that has started", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("cannot become relative", LogLevel::Warning));
}

}  // namespace

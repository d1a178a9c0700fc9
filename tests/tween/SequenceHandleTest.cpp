/*
 * Plays sequences built from tweens, gaps and callbacks on simulated frames and checks positions,
 * the order of events, the length and the number of live tweens. Steps are handed over while still
 * unstarted, and from then on the sequence decides when they run, on which clock and when they
 * end. The tests therefore build the chain first and step the world afterwards; the last one
 * covers steps offered in the wrong state.
 */
#include "engine/tween/SequenceHandle.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/tween/TweenFixture.h"

namespace {

class TweenSequenceTest : public TweenFixture {};

struct Sample {
  // Counts from the start of the sequence, not from the sample before.
  double at;
  float x;
  float scale;
};

TEST_F(TweenSequenceTest, StepsPlayOneAfterAnotherWithJoinsIntervalsAndCalls) {
  Transform* t = NewObject();
  std::string events;
  // The first move takes 0 to 1 s with the scale beside it for the first half, the gap lasts to
  // 1.5 s, where the call sits, and the second move ends at 2.5 s. The shorter joined step and the
  // callback inserted at 0.25 s add no length.
  SequenceHandle s = Tween::Sequence()
                         .Append(Tween::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear))
                         .Join(Tween::Scale(t, 3.f, 0.5f).SetEase(Ease::Linear))
                         .AppendInterval(0.5f)
                         .AppendCallback([&] { events += "call;"; })
                         .Append(Tween::LocalMoveX(t, 3.f, 1.f).SetEase(Ease::Linear))
                         .InsertCallback(0.25f, [&] { events += "early;"; });
  s.OnComplete([&] { events += "done;"; });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  // Each step reads its start value when the sequence reaches it.
  const Sample samples[] = {
      {0.25, 0.25f, 2.f}, {0.5, 0.5f, 3.f}, {1.0, 1.f, 3.f}, {1.25, 1.f, 3.f}, {2.0, 2.f, 3.f}, {2.5, 3.f, 3.f},
  };
  double now = 0.0;
  for (const Sample& sample : samples) {
    // Runs just the difference to the last sample, so the rows must stay in rising order of time.
    RunSeconds(sample.at - now);
    now = sample.at;
    EXPECT_NEAR(t->localPosition().x, sample.x, 1e-3f) << "at " << sample.at;
    EXPECT_NEAR(t->localScale().x, sample.scale, 1e-3f) << "at " << sample.at;
    // Still inside the gap, so the call at 1.5 s must not have run.
    if (sample.at == 1.25) {
      EXPECT_EQ(events, "early;");
    }
    if (sample.at == 2.0) {
      EXPECT_EQ(events, "early;call;");
    }
  }
  EXPECT_EQ(events, "early;call;done;");
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);  // its steps went with it
}

TEST_F(TweenSequenceTest, ALoopingSequenceRestartsItsStepsAndCallsEveryLoop) {
  Transform* t = NewObject();
  int calls = 0;
  int loops = 0;
  // The returned handle is dropped and the sequence still plays, so it does not depend on a handle
  // being kept.
  Tween::Sequence()
      .Append(Tween::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .Append(Tween::LocalMoveX(t, 0.f, 1.f).SetEase(Ease::Linear))
      .SetLoops(3)
      .OnStepComplete([&] { ++loops; });
  RunSeconds(2.5);  // half way up in the second loop
  EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-3f);
  // The call sits 1 s into each 2 s loop, so it is due at 1, 3 and 5 s.
  EXPECT_EQ(calls, 1);
  RunSeconds(1.0);  // half way down
  EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-3f);
  EXPECT_EQ(calls, 2);
  RunSeconds(3.0);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(loops, 3);
  EXPECT_NEAR(t->localPosition().x, 0.f, 1e-4f);
}

TEST_F(TweenSequenceTest, StepDelaysAndLoopsCountInTheirLength) {
  float a = 0.f;
  SequenceHandle s = Tween::Sequence()
                         .Append(Tween::Float(0.f, 1.f, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2));
  // The delay counts once and each loop in full: 0.5 + 2 * 0.5 = 1.5.
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  RunSeconds(0.75);
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  RunSeconds(0.5);
  // 1.25 s is half way through the second loop, which has no delay of its own.
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  RunSeconds(0.25);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FLOAT_EQ(a, 1.f);
}

TEST_F(TweenSequenceTest, KillingTheSequenceTakesItsStepsAndCompleteRunsThemToTheEnd) {
  Transform* t = NewObject();
  std::string events;
  SequenceHandle s = Tween::Sequence()
                         .Append(Tween::LocalMoveX(t, 1.f, 1.f).OnComplete([&] { events += "first;"; }))
                         .AppendCallback([&] { events += "call;"; })
                         .Append(Tween::LocalMoveX(t, 5.f, 1.f).OnComplete([&] { events += "second;"; }));
  s.OnComplete([&] { events += "done;"; });
  SequenceHandle k = Tween::Sequence().Append(Tween::Scale(t, 2.f, 1.f)).Append(Tween::Scale(t, 4.f, 1.f));
  // Each sequence counts itself and its two tweens, 2 * 3 = 6; the callback adds nothing to the
  // count.
  EXPECT_EQ(Tween::ActiveCount(), 6);
  Run(10);
  k.Kill();
  EXPECT_EQ(Tween::ActiveCount(), 3);
  // Ten frames in, neither move has finished, so the whole order of events comes from this one
  // call, with the sequence's own completion last.
  s.Complete();
  EXPECT_EQ(events, "first;call;second;done;");
  EXPECT_FLOAT_EQ(t->localPosition().x, 5.f);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, AStepCallbackMayKillTheSequence) {
  Transform* t = NewObject();
  // Declared ahead of the chain because the callback captures it by reference and needs the
  // finished handle when it runs.
  SequenceHandle s;
  int later = 0;
  s = Tween::Sequence()
          .Append(Tween::LocalMoveX(t, 1.f, 0.5f))
          .AppendCallback([&] { s.Kill(); })
          .Append(Tween::LocalMoveX(t, 9.f, 0.5f).OnStart([&] { ++later; }));
  RunSeconds(2.0);
  // The kill falls on the seam between the two moves at 0.5 s, and the second one must not start
  // after it.
  EXPECT_EQ(later, 0);
  EXPECT_FLOAT_EQ(t->localPosition().x, 1.f);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, AStepWhoseObjectIsDestroyedDropsOutWhileTheRestPlaysOn) {
  Transform* a = NewObject("A");
  Transform* b = NewObject("B");
  int done = 0;
  Tween::Sequence()
      .Append(Tween::LocalMoveX(a, 1.f, 1.f))
      .Join(Tween::LocalMoveX(b, 1.f, 1.f))
      .OnComplete([&] { ++done; });
  RunSeconds(0.5);
  // The step on a goes; the one on b, joined to it, still has half a second to play.
  Destroy(a->gameObject());
  RunSeconds(1.0);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(b->localPosition().x, 1.f);
}

TEST_F(TweenSequenceTest, ASequenceRunsOnItsOwnClockAndNestsInAnother) {
  // Game time stands still, so whatever moves below runs on real time.
  Time::SetTimeScale(0.f);
  float inner = 0.f;
  SequenceHandle nested =
      Tween::Sequence().AppendInterval(0.5f).Append(Tween::Float(0.f, 1.f, 0.5f, [&](float v) { inner = v; }).SetEase(Ease::Linear));
  SequenceHandle outer = Tween::Sequence().AppendInterval(0.5f).Append(nested);
  // Set on the outer sequence alone: the nested one and its tween follow the clock of what
  // contains them.
  outer.SetUpdate(true);
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  // 1.25 s less the outer gap is 0.75 s into the nested sequence, which is 0.25 s into its
  // half-second tween.
  RunSeconds(1.25);
  EXPECT_NEAR(inner, 0.5f, 1e-3f);
  RunSeconds(0.25);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FLOAT_EQ(inner, 1.f);
}

TEST_F(TweenSequenceTest, StepsThatCannotJoinAreRefusedWithAWarning) {
  LogCapture log;
  TweenHandle started = Tween::Float(0.f, 1.f, 1.f, [](float) {});
  // One frame is enough to start the first tween; the second is created afterwards and is still
  // free to join.
  Run(1);
  TweenHandle taken = Tween::Float(0.f, 1.f, 1.f, [](float) {});
  // Only taken gets in: started is already running and the empty handle has no tween to add. That
  // is why the length below is 1 and not 2.
  SequenceHandle s = Tween::Sequence().Append(started).Append(taken).Append(TweenHandle());
  Tween::Sequence().Append(taken);
  EXPECT_TRUE(log.Contains("already started or belongs to a sequence", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("already ended", LogLevel::Warning));
  EXPECT_FLOAT_EQ(s.Duration(), 1.f);
  Run(1);
  s.Append(Tween::Float(0.f, 1.f, 1.f, [](float) {}));
  EXPECT_TRUE(log.Contains("no more steps once it has started", LogLevel::Warning));
  EXPECT_FLOAT_EQ(s.Duration(), 1.f);
  // An endless step would leave the sequence without an end, so one pass of it is counted.
  SequenceHandle f = Tween::Sequence().Append(Tween::Float(0.f, 1.f, 1.f, [](float) {}).SetLoops(-1));
  EXPECT_TRUE(log.Contains("loops forever plays once", LogLevel::Warning));
  EXPECT_FLOAT_EQ(f.Duration(), 1.f);
}

}  // namespace

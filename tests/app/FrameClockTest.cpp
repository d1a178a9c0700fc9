#include "app/FrameClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr double kPeriod = 1.0 / 60.0;
constexpr double kTolerance = kPeriod / 4;

// Frame lengths as a paced loop measures them: slots of `period` whose ends wander by up to
// `jitter` (each frame's length is the distance between two wandering ends).
std::vector<double> PacedFrames(double period, double jitter, int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> wander(-jitter, jitter);
  std::vector<double> frames;
  double lastEnd = 0.0;
  for (int i = 1; i <= count; ++i) {
    const double end = i * period + wander(random);
    frames.push_back(end - lastEnd);
    lastEnd = end;
  }
  return frames;
}

TEST(FrameClockTest, FramesPacedToSixtyASecondAdvanceTheGameByExactlyOneFrameEach) {
  for (const double jitter : {0.0, 0.0005, 0.002}) {
    FrameClock clock(kPeriod);
    double wall = 0.0, game = 0.0;
    for (const double measured : PacedFrames(kPeriod, jitter, 600, 7)) {
      const double step = clock.Next(measured);
      EXPECT_EQ(step, kPeriod) << "jitter " << jitter << " at " << wall << " s";
      wall += measured;
      game += step;
    }
    // Nothing is lost or made up: the game is where the wall clock is, but for the carry.
    EXPECT_NEAR(game + clock.Carry(), wall, 1e-9);
    EXPECT_LE(std::abs(clock.Carry()), kTolerance);
  }
}

TEST(FrameClockTest, FramesThatAreNotWholeFramesLongAreTakenAsMeasured) {
  struct Case {
    const char* what;
    std::vector<double> measured;
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      {"a display twice as fast", {1.0 / 120, 1.0 / 120, 1.0 / 120}, {1.0 / 120, 1.0 / 120, 1.0 / 120}},
      {"a display of 144 a second", {1.0 / 144, 1.0 / 144}, {1.0 / 144, 1.0 / 144}},
      {"a game that keeps up only to 40 a second", {0.025, 0.025}, {0.025, 0.025}},
      {"a dropped frame counts as two", {kPeriod, 2 * kPeriod + 0.001, kPeriod - 0.001}, {kPeriod, 2 * kPeriod, kPeriod}},
      {"a late frame and the quick one catching up count as two", {0.019, 0.0143}, {kPeriod, kPeriod}},
      {"a clock that went back gives no time", {-0.5, kPeriod}, {0.0, kPeriod}},
  };
  for (const Case& c : cases) {
    FrameClock clock(kPeriod);
    ASSERT_EQ(c.measured.size(), c.expected.size());
    double wall = 0.0, game = 0.0;
    for (size_t i = 0; i < c.measured.size(); ++i) {
      const double step = clock.Next(c.measured[i]);
      EXPECT_NEAR(step, c.expected[i], 1e-12) << c.what << ", frame " << i;
      EXPECT_GE(step, 0.0) << c.what;
      wall += std::max(0.0, c.measured[i]);
      game += step;
    }
    EXPECT_NEAR(game + clock.Carry(), wall, 1e-12) << c.what;
  }
}

// After a frame that could not snap, the carry is spent and pacing snaps again at once.
TEST(FrameClockTest, SnapsAgainAfterAStall) {
  FrameClock clock(kPeriod);
  EXPECT_EQ(clock.Next(kPeriod + 0.001), kPeriod);
  EXPECT_NEAR(clock.Next(0.250 + 0.007), 0.250 + 0.007 + 0.001, 1e-12);  // far from whole frames
  EXPECT_NEAR(clock.Carry(), 0.0, 1e-12);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(clock.Next(kPeriod + (i % 2 ? 0.0005 : -0.0005)), kPeriod);
}

// A display of another rate paces the frames by its own period once the clock is told of it.
TEST(FrameClockTest, SnapsToTheDisplaysOwnPeriod) {
  FrameClock clock(kPeriod);
  clock.SetPeriod(1.0 / 75);
  for (const double measured : PacedFrames(1.0 / 75, 0.001, 150, 3)) EXPECT_EQ(clock.Next(measured), 1.0 / 75);
  clock.SetPeriod(0.0);  // no rate known: the period stays
  EXPECT_EQ(clock.Period(), 1.0 / 75);
}

}  // namespace

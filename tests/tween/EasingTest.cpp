/*
 * Checks Easing::Evaluate from several sides: values at single points, the two ends, the symmetry
 * between In, Out and InOut, steady rise and the size of the swing. Several tests turn plain
 * integers into Ease values and so lean on the enumerator order: no gaps from zero up to kCount,
 * In, Out and InOut in threes from InQuad on, and the curves that overshoot or bounce placed after
 * InOutCirc. Adding or moving a curve can therefore change what these loops cover.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct KnownPoint {
  Ease ease;
  float t;
  float expected;
};

// Values worked out by hand from the textbook formulas.
const KnownPoint kKnownPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.25f, 0.47265625f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(EaseTest, CurvesPassThroughTheirTextbookValues) {
  for (const KnownPoint& p : kKnownPoints)
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 2e-6f) << Easing::Name(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndMeetsHalfWayInTheMiddleOfInOut) {
  for (int i = 0; i < Easing::kCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    // The ends are compared exactly, not within a tolerance, so a finished tween can land right on
    // its target with no rounding left over.
    EXPECT_EQ(Easing::Evaluate(e, 0.f), 0.f) << Easing::Name(e);
    EXPECT_EQ(Easing::Evaluate(e, 1.f), 1.f) << Easing::Name(e);
    // Outside 0..1 the curve holds its ends.
    EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.f) << Easing::Name(e);
    EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.f) << Easing::Name(e);
    if (Easing::Name(e).starts_with("InOut")) {
      EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-6f) << Easing::Name(e);
    }
  }
}

// Each family's Out curve is its In curve turned over, and InOut is In then Out at double speed.
TEST(EaseTest, OutMirrorsInAndInOutJoinsThem) {
  // Linear has no In or Out form, so the walk starts at InQuad. A step of three takes one family;
  // an enumerator slipped in between would pair curves from different families.
  for (int family = static_cast<int>(Ease::InQuad); family < Easing::kCount; family += 3) {
    const Ease in = static_cast<Ease>(family);
    const Ease out = static_cast<Ease>(family + 1);
    const Ease inOut = static_cast<Ease>(family + 2);
    // Elastic's InOut has its own longer period, so only the mirror holds for it.
    const bool joins = in != Ease::InElastic;
    for (float t = 0.05f; t < 1.f; t += 0.05f) {
      // For InQuad at t = 0.25 the mirror gives 1 - 0.75 * 0.75 = 0.4375, which is OutQuad there.
      // The tolerance is wider than for the known points because 1 - t is itself rounded and steep
      // curves magnify that.
      EXPECT_NEAR(Easing::Evaluate(out, t), 1.f - Easing::Evaluate(in, 1.f - t), 2e-5f) << Easing::Name(out) << " " << t;
      // Back's InOut is no plain join either: InBack at 0.5 is -0.0876975, half of which is about
      // -0.0438, while the table expects -0.0996818 for InOutBack at 0.25.
      if (joins && in != Ease::InBack) {
        // InQuad at t = 0.25 gives 0.5 * 0.5 / 2 = 0.125; at t = 0.75 the second branch gives 0.5
        // + 0.75 / 2 = 0.875.
        const float expected = t < 0.5f ? Easing::Evaluate(in, 2.f * t) / 2.f : 0.5f + Easing::Evaluate(out, 2.f * t - 1.f) / 2.f;
        EXPECT_NEAR(Easing::Evaluate(inOut, t), expected, 2e-5f) << Easing::Name(inOut) << " " << t;
      }
    }
  }
}

TEST(EaseTest, PowerSineExpoAndCircCurvesNeverTurnBack) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutCirc); ++i) {
    const Ease e = static_cast<Ease>(i);
    float previous = 0.f;
    for (int step = 1; step <= 200; ++step) {
      const float v = Easing::Evaluate(e, step / 200.f);
      // Each sample is held against the one before, with a little slack for float rounding.
      // Starting from 0 also catches a dip below zero.
      EXPECT_GE(v, previous - 1e-6f) << Easing::Name(e) << " at " << step / 200.f;
      EXPECT_LE(v, 1.f + 1e-6f) << Easing::Name(e);
      previous = v;
    }
  }
}

struct Range {
  // Starts inside out so that real samples take over. As the curves run from 0 to 1, low ends at 0
  // or below and high at 1 or above.
  float low = 1.f;
  float high = 0.f;
};
// Zero for overshoot or period is handed on as it is. The Back checks below expect a swing with
// it, so Evaluate has to read a zero overshoot as its standard strength, not as none.
Range Sample(Ease e, float overshoot = 0.f, float period = 0.f) {
  Range r;
  for (int step = 0; step <= 1000; ++step) {
    const float v = Easing::Evaluate(e, step / 1000.f, overshoot, period);
    r.low = std::min(r.low, v);
    r.high = std::max(r.high, v);
  }
  return r;
}

TEST(EaseTest, BackAndElasticSwingPastTheEndsAndBounceStaysInside) {
  // The limits sit a little inside the real peaks, since sampling in a thousand steps can miss the
  // exact extreme.
  EXPECT_LT(Sample(Ease::InBack).low, -0.09f);
  EXPECT_GT(Sample(Ease::OutBack).high, 1.09f);
  EXPECT_LT(Sample(Ease::InOutBack).low, -0.09f);
  EXPECT_GT(Sample(Ease::InOutBack).high, 1.09f);
  EXPECT_GT(Sample(Ease::OutElastic).high, 1.3f);
  EXPECT_LT(Sample(Ease::InElastic).low, -0.3f);
  for (Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
    EXPECT_GE(Sample(e).low, 0.f) << Easing::Name(e);
    EXPECT_LE(Sample(e).high, 1.f + 1e-6f) << Easing::Name(e);
  }
}

TEST(EaseTest, OvershootAndAmplitudeChangeTheSwing) {
  // The same argument is the overshoot for Back and the amplitude for Elastic.
  EXPECT_GT(Sample(Ease::OutBack, 4.f).high, Sample(Ease::OutBack).high + 0.1f);
  EXPECT_LT(Sample(Ease::OutBack, 0.5f).high, Sample(Ease::OutBack).high);
  EXPECT_GT(Sample(Ease::OutElastic, 2.f).high, Sample(Ease::OutElastic).high + 0.2f);
  // An amplitude below 1 would never reach the end; it reads as 1.
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutElastic, 0.3f, 0.5f), Easing::Evaluate(Ease::OutElastic, 0.3f, 1.f));
  // A longer period wobbles fewer times.
  EXPECT_NE(Easing::Evaluate(Ease::OutElastic, 0.4f, 1.f, 0.9f), Easing::Evaluate(Ease::OutElastic, 0.4f));
}

}  // namespace

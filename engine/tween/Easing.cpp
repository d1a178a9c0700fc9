/*
 * Computes ease curves from plain formulas with no stored state, so calls can come in any order.
 * Evaluate settles the two ends first and then picks a formula, which means the code in its switch
 * sees only t strictly between 0 and 1. The power, bounce and elastic families share the helpers
 * above it, and the in-out forms join two halves that meet at 0.5.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.f;
constexpr float kTwoPi = kPi * 2.f;

// Repeated multiplication, so an n of 0 or less gives 1.
float Pow(float base, int n) {
  float r = 1.f;
  for (int i = 0; i < n; ++i) r *= base;
  return r;
}
float InPow(float t, int n) { return Pow(t, n); }
// InPow turned around both axes: time runs backwards from the end and the result is taken from 1.
float OutPow(float t, int n) { return 1.f - Pow(1.f - t, n); }
// Both halves give 0.5 at the middle, so the curve has no jump there. With n = 2, t = 0.25 gives 2
// * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPow(float t, int n) {
  return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1.f - Pow(-2.f * t + 2.f, n) / 2.f;
}

// Four parabolas of the same steepness. Because n1 is d1 squared, the first reaches exactly 1 at t
// = 1 / d1. Each later arc is centred in its own span and lifted so that it is 1 at both edges:
// the second is half a unit of 1 / d1 wide on either side, and 0.25 + 0.75 = 1. Changing one
// constant alone breaks the joins.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.f / d1) return n1 * t * t;
  if (t < 2.f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

// Penner's elastic: amplitude below 1 would not reach the end, so it is raised to 1.
struct Elastic {
  float amplitude;
  float period;
  float shift;
  Elastic(float a, float p) : amplitude(a < 1.f ? 1.f : a), period(p) {
    // With this shift Wave(0) is -1 / amplitude, so amplitude times the wave is exactly -1 where
    // the decay factor is 1; that makes the elastic curves meet their ends. An amplitude of at
    // least 1 also keeps asin inside its domain.
    shift = period / kTwoPi * std::asin(1.f / amplitude);
  }
  float Wave(float u) const { return std::sin((u - shift) * kTwoPi / period); }
};
}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
  // The ends are exact for every curve, so a finished tween lands on its target value.
  if (!(t > 0.f)) return 0.f;
  // The formulas alone would miss the ends slightly: OutExpo at 1 works out as 1 - 1/1024. The
  // negated test before this one also sends a NaN time to 0.
  if (t >= 1.f) return 1.f;
  const float s = overshoot > 0.f ? overshoot : kDefaultOvershoot;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    case Ease::InSine: return 1.f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InExpo: return std::exp2(10.f * t - 10.f);
    case Ease::OutExpo: return 1.f - std::exp2(-10.f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
    case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                      : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
    // The square term wins early on, which pulls the value below 0: with the default overshoot, t
    // = 0.5 gives about -0.088.
    case Ease::InBack: return (s + 1.f) * t * t * t - s * t * t;
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + (s + 1.f) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      const float s2 = s * 1.525f;
      const float u = 2.f * t;
      return t < 0.5f ? (u * u * ((s2 + 1.f) * u - s2)) / 2.f
                      : ((u - 2.f) * (u - 2.f) * ((s2 + 1.f) * (u - 2.f) + s2) + 2.f) / 2.f;
    }
    case Ease::InElastic: {
      // Takes the raw overshoot, not s, because here it is an amplitude: 0 must become 1, not the
      // Back default.
      const Elastic e(overshoot, period > 0.f ? period : 0.3f);
      return -(e.amplitude * std::exp2(10.f * (t - 1.f)) * e.Wave(t - 1.f));
    }
    case Ease::OutElastic: {
      const Elastic e(overshoot, period > 0.f ? period : 0.3f);
      return e.amplitude * std::exp2(-10.f * t) * e.Wave(t) + 1.f;
    }
    case Ease::InOutElastic: {
      const Elastic e(overshoot, period > 0.f ? period : 0.45f);
      // Runs from -1 to 1, so the wave grows up to the middle and dies away after it; both
      // branches give 0.5 at u = 0.
      const float u = 2.f * t - 1.f;
      return u < 0.f ? -0.5f * e.amplitude * std::exp2(10.f * u) * e.Wave(u)
                     : 0.5f * e.amplitude * std::exp2(-10.f * u) * e.Wave(u) + 1.f;
    }
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  }
  // Reached only by a value that is not one of the enumerators, which then plays as Linear.
  return t;
}

std::string_view Easing::Name(Ease ease) {
  // Indexed by the enum value, so the names must keep the order of Ease, and a new curve needs its
  // name at the same place.
  static constexpr std::string_view kNames[] = {
      "Linear",    "InQuad",     "OutQuad",      "InOutQuad",  "InCubic",  "OutCubic",    "InOutCubic",
      "InQuart",   "OutQuart",   "InOutQuart",   "InQuint",    "OutQuint", "InOutQuint",  "InSine",
      "OutSine",   "InOutSine",  "InExpo",       "OutExpo",    "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic", "InOutElastic",
      "InBounce",  "OutBounce",  "InOutBounce",
  };
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kCount ? kNames[i] : std::string_view("?");
}

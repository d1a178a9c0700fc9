#include "app/FrameClock.h"

#include <algorithm>
#include <cmath>

FrameClock::FrameClock(double periodSeconds, double toleranceSeconds)
    : period(periodSeconds), tolerance(std::clamp(toleranceSeconds, 0.0, periodSeconds / 2.0)) {}

double FrameClock::Next(double measuredSeconds) {
  carry += std::max(0.0, measuredSeconds);
  const double frames = std::round(carry / period);
  double step = carry;
  if (frames >= 1.0 && std::abs(carry - frames * period) <= tolerance) step = frames * period;
  carry -= step;
  return step;
}

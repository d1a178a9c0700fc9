/*
 * Rounds carried time to whole frames and keeps the remainder for later calls.
 */
#include "app/FrameClock.h"

#include <algorithm>
#include <cmath>

void FrameClock::SetPeriod(double periodSeconds) {
  if (periodSeconds > 0.0 && std::isfinite(periodSeconds)) period = periodSeconds;
}

double FrameClock::Next(double measuredSeconds) {
  carry += std::max(0.0, measuredSeconds);
  const double frames = std::round(carry / period);
  double step = carry;
  // At period 16 ms, a carry of 35 snaps to 32, leaving 3.
  snapped = frames >= 1.0 && std::abs(carry - frames * period) <= period / 4.0;
  if (snapped) step = frames * period;
  carry -= step;
  return step;
}

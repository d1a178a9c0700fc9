#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace {
// Summed frame times land a hair short of a loop boundary; the pose there is the next loop's start.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

float TrackEntry::AnimationTime() const {
  const double dur = anim->duration;
  if (dur <= 0.0) return 0.f;
  if (!looping) return static_cast<float>(std::min(trackTime, dur));
  double t = std::fmod(trackTime + kTimeEpsilon, dur) - kTimeEpsilon;
  return static_cast<float>(std::max(t, 0.0));
}

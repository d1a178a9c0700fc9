#pragma once
// One step of a light show driven through a state machine: the integer to set and how
// long to hold it (the spin wheel's lights).
#include "engine/content/ComponentType.h"

struct AnimatorIntTime {
  int status = 0;
  float time = 1.f;  // seconds

  int Status() const { return status; }
  float Time() const { return time; }

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("status", &AnimatorIntTime::status);
    f.Add("time", &AnimatorIntTime::time);
  }
};

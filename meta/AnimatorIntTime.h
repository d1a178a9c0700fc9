#pragma once
// One step of a looping light show: the animator's "Status" value and how long it holds,
// in seconds of game time.
//
// Content: { "status": 1, "time": 0.4 }
class AnimatorIntTime {
 public:
  int status = 0;
  float time = 0.5f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("status", &AnimatorIntTime::status);
    f.Add("time", &AnimatorIntTime::time);
  }
};

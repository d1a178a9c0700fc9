#pragma once
// A platform that travels between a bottom point and a top point (for a horizontal one the
// bottom point is the left one). The points are objects of the level, not children of the
// platform, so that they stay where they were put.
#include "mechanisms/MovePlatform.h"

class HorizAndVertiPlatform : public MovePlatform {
 public:
  // The point aimed at now.
  Ref<Transform> targetPoint;
  Ref<Transform> bottomPoint;
  Ref<Transform> topPoint;

  template <class F>
  static void DeclareFields(F& f) {
    MovePlatform::DeclareFields(f);
    f.Add("bottomPoint", &HorizAndVertiPlatform::bottomPoint);
    f.Add("topPoint", &HorizAndVertiPlatform::topPoint);
  }

  virtual void ChangeDirection() {}
  virtual void Move() {}

 protected:
  bool Heading(MovePlatformDirection d, const Ref<Transform>& point) const {
    return direction == d && targetPoint.Get() == point.Get();
  }
};

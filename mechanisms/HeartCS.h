#pragma once
// A heart lying in a level: the ball that rolls into it (while in play) gains a life, is
// protected and blinks for a moment, and the heart goes. No upper limit on lives applies.
#include "ball/ITriggerBall.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class HeartCS : public Component, public ITriggerBall {
  RQ_COMPONENT(HeartCS)

 public:
  void TriggerBall(Ball* ball) override;

 private:
  bool taken = false;  // the object only goes at the end of the frame
};

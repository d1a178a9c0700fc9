#pragma once
// The undying skill: for `time` seconds the ball is protected, looks different (its
// animations switch to their undying variants) and an ordinary enemy it touches dies.
//
// Content: "time" (s), "ball" (the owning ball; this object's when empty).
#include "ball/Ball.h"
#include "ball/BallSkill.h"

class BallUndie : public BallSkill {
  RQ_COMPONENT(BallUndie)

 public:
  float time = 10.f;
  Ref<::Ball> ball;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("time", &BallUndie::time);
    f.Add("ball", &BallUndie::ball);
  }

  void TurnOn() override;
  void TurnOff() override;

  void Awake() override;
};

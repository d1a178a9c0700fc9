#pragma once
// The magnet skill: while it runs, the coins of the level that come within the catch box
// around the ball are drawn to it, one coin per physics step, in the order the level lists
// them (not the nearest first). Only the coins present when the ball started are known.
//
// Content: "time" (s, the countdown), "effect" (the object shown round the ball while the
// magnet runs), "catchRange" (m, width and height of the catch box centred on the ball).
#include <vector>

#include "ball/BallSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class BallMagnet : public BallSkill {
  RQ_COMPONENT(BallMagnet)

 public:
  float time = 10.f;
  Ref<GameObject> effect;
  Vector2 catchRange{8.f, 6.f};
  std::vector<Ref<GameObject>> coins;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("time", &BallMagnet::time);
    f.Add("effect", &BallMagnet::effect);
    f.Add("catchRange", &BallMagnet::catchRange);
  }

  void TurnOn() override;
  void TurnOff() override;

  void Start() override;
  void FixedUpdate() override;
};

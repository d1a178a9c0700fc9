#pragma once
// A flag in the level: once the ball touches it, a fallen ball comes back here (raised by
// the level flow's revival rise). A flag reached later replaces an earlier one, even one
// further along. The flag spins on its first touch and then shows its reached look.
#include <string>

#include "ball/ITriggerBall.h"
#include "core/EffectData.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class GameObject;
class Transform;

class CheckPoint : public Component, public ITriggerBall {
  RQ_COMPONENT(CheckPoint)

 public:
  static constexpr float kSpinDegrees = 720.f;
  static constexpr float kSpinSeconds = 0.5f;

  // The "reached" look, hidden until the flag is reached.
  Ref<GameObject> img;
  std::string soundCheckPoint;
  EffectData fx_CheckPoint;  // the burst when the flag is reached
  // The part that spins (default: the whole checkpoint). A separate flag keeps the trigger
  // area from being turned edge-on with it.
  Ref<Transform> flag;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("img", &CheckPoint::img);
    f.Add("soundCheckPoint", &CheckPoint::soundCheckPoint);
    f.Add("flag", &CheckPoint::flag);
    f.Add("fx_CheckPoint", &CheckPoint::fx_CheckPoint);
  }

  bool IsReached() const;
  void TriggerBall(Ball* ball) override;

  void Awake() override;
  void OnDisable() override;

 private:
  TweenHandle tween;
};

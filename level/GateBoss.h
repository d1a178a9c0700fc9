#pragma once
// The entrance a level's boss comes in through. At the level's set-up the boss is made
// invisible (scale 0) and held still at its appear position; after its delay the entrance
// plays its opening, the boss grows in, and once it is full size its body is handed back
// to the physics and the entrance closes.
#include <string>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class AnimationController;
class IBoss;

class GateBoss : public Component {
  RQ_COMPONENT(GateBoss)

 public:
  Ref<AnimationController> animCtr;
  std::string anim_Start;
  std::string anim_Loop;
  std::string anim_End;
  // Seconds the boss takes to grow in.
  float timeDisPlay = 1.f;
  std::string soundDisplay;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("animCtr", &GateBoss::animCtr);
    f.Add("anim_Start", &GateBoss::anim_Start);
    f.Add("anim_Loop", &GateBoss::anim_Loop);
    f.Add("anim_End", &GateBoss::anim_End);
    f.Add("timeDisPlay", &GateBoss::timeDisPlay);
    f.Add("soundDisplay", &GateBoss::soundDisplay);
  }

  IBoss* Boss() const { return boss.Get(); }

  void Show(IBoss* newBoss);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Appear();
  void Grow();
  void Stop();

  Ref<IBoss> boss;
  TweenHandle tween;
  TweenHandle grow;
};

#pragma once
// Boss four's look: its skeleton runs a state machine (content/anim/controllers/boss4.json),
// and the fight moves it on through the machine's parameters. An operation given a callback
// runs it after the move's length of game time (a paused game holds it); the death's waits
// in real time. One callback is pending at a time: a newer one replaces it.
//
//   PlayFirstSkillAnimation      "Skill_1"                            0.533 s
//   PlayEndFirstSkillAnimation   "EndSkill_1"                         0.533 s
//   PlaySecondSkillAnimation     "Skill_2"                            1 s
//   PlayEndSecondSkillAnimation  "EndSkill_2", isWaitShockTime on     2.133 s
//   StopAnimationShock           isWaitShockTime off
//   PlayShockAnimation           "Shock"                              at once
//   PlayDeadAnimation            isWaitShockTime off, "Dead" on       0.8 s real time
//   PlayOnGroundAnimation        "Dead" off
//   PlayIdleAnimation            "Idle"
//   PlayHitAnimation             "Hit" (the squash of a stomp that hurt)
#include <functional>

#include "core/AnimationBase.h"
#include "engine/tween/TweenHandle.h"

class Boss4Animation : public AnimationBase {
  RQ_COMPONENT(Boss4Animation)

 public:
  using Action = std::function<void()>;

  static constexpr float kFirstSkillSeconds = 0.533f;
  static constexpr float kEndFirstSkillSeconds = 0.533f;
  static constexpr float kSecondSkillSeconds = 1.f;
  static constexpr float kEndSecondSkillSeconds = 2.133f;
  static constexpr float kDeadSeconds = 0.8f;

  template <class F>
  static void DeclareFields(F&) {}

  void PlayFirstSkillAnimation(Action callback = {});
  void PlayEndFirstSkillAnimation(Action callback = {});
  void PlaySecondSkillAnimation(Action callback = {});
  void PlayEndSecondSkillAnimation(Action callback = {});
  void StopAnimationShock();
  void PlayShockAnimation(Action callback = {});
  // The callback is what removes the beaten boss, so it is always run.
  void PlayDeadAnimation(Action callback);
  void PlayOnGroundAnimation();
  void PlayIdleAnimation();
  void PlayHitAnimation();

  void OnDisable() override;
  void OnDestroy() override;

 private:
  void After(float seconds, Action callback, bool realTime);

  TweenHandle tween;
};

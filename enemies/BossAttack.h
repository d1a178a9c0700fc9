#pragma once
// A boss's attack controller: what the boss does when it turns at a bound (BeforAttack) and
// at the hard landing that follows (Attack). This one is the plain jump: it stands the boss
// upright, plays the wind-up and leaps; its blow does nothing. Each boss's own controller
// replaces one or both (see BossBase.h for how they are called).
//
// The controller keeps one pending step, `tween` (a wind-up turn, the stun's timed end),
// stopped when it is disabled or destroyed, and by a stomp during the stun.
//
// Content: "timeBlock" (s of real time the boss stays stunned after an attack).
#include <functional>

#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class BossBase;
class BossAnimBase;

class BossAttack : public Component {
  RQ_COMPONENT(BossAttack)

 public:
  using Action = std::function<void()>;

  // Seconds the default wind-up takes to stand the boss upright.
  static constexpr float kTurnSeconds = 0.2f;

  float timeBlock = 3.f;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("timeBlock", &BossAttack::timeBlock);
  }

  float TimeBlock() const { return timeBlock; }
  BossAnimBase* bossAnim() const;
  BossBase* Boss() const { return boss.Get(); }
  const TweenHandle& Tween() const { return tween; }

  // --- the overridable operations, in this order ---
  // Starts an attack.
  virtual void BeforAttack();
  // The attack's blow; `callback` (may be empty) runs where a boss says so, usually when it
  // walks again.
  virtual void Attack(Action callback);

  void Init(BossBase* owner) { boss = owner; }
  void KillTween() { tween.Kill(); }

  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The end of a blow: the attack's end animation (when the boss has one), then `next`.
  void AfterEndAnimation(Action next);
  // Stunned in `Block` for timeBlock s of real time, with the shocked look and sound; walks
  // again (then `callback`) only if nothing, such as a stomp, changed the status meanwhile.
  void StunInBlock(Action callback);

  Ref<BossBase> boss;
  TweenHandle tween;
};

#pragma once
// A boss: a big enemy that ends a chapter. The rhythm of every fight: it is brought in by
// the level's boss entrance, lands, waits 2 s (real time), then walks; walking into a
// "Bound" it turns and its attack controller starts an attack; at the end of an attack it
// is stunned (Block) for a while, and only then can the ball hurt it, by landing on it from
// above. Each hurt costs a heart and updates the HUD's bar; at none left it plays its death,
// scatters its coins and announces EventBossDie, which opens the level's exit.
//
// A touch from the side or from below hurts the ball; a stomp at any moment but the stun
// only bounces the ball off. The undying skill does not remove a boss.
//
// Plugging in an attack (a BossAttack subclass on the boss's object, named by "bossAttack"):
//   BeforAttack()       the walking boss touched a bound (the boss has already turned back);
//                       set status Attack and start the wind-up. The default jumps.
//   Attack(callback)    the blow: called by the boss's contact rule at a hard landing while
//                       status is Attack; usually ends in Block for `timeBlock` s, kept in
//                       the controller's `tween` (a stomp during the stun stops it).
//   KillTween()         stops the controller's pending step.
// A boss whose rhythm differs overrides, in this order: CollisionBall, OnCreate, OnStart,
// OnContactBegin, Die, HideTutorial, StartBeforRun, OnHit. Helpers for subclasses:
// IsUnderneath (a contact under the boss), ImpactSpeed (the landing's vertical speed),
// ShowHardLanding (shake, crash sound, ground crack), PlaySound, TurnUpright.
//
// Content, besides EnemyBase's: "icon" (sprite of the HUD portrait), "bossAttack",
// "bossTriger" (TrigerMeasureBefor at the feet), "bossAnim" (BossAnimBase), "spawnerCoin"
// (default: on this object), "bossSound" (BossSound), "delayAppearTime" (s),
// "bossTutorialAnim" (optional hint skeleton), "appearPosition" (world), "look" (optional:
// the object turned to face the walking direction; the art faces right).
#include <functional>
#include <string>

#include "core/IBoss.h"
#include "core/ICoinSpawner.h"
#include "core/TrigerMeasureBefor.h"
#include "enemies/BossAnimBase.h"
#include "enemies/BossAttack.h"
#include "enemies/BossSound.h"
#include "enemies/EnemyBase.h"
#include "engine/anim/SkeletonRenderer.h"

struct Collision2D;

class BossBase : public EnemyBase, public IBoss {
  RQ_COMPONENT(BossBase)

 public:
  // Real-time seconds between the first landing and the first step.
  static constexpr float kWaitBeforeRun = 2.f;
  // A landing above this vertical speed (m/s) is hard: a shake, a crash, the attack's blow.
  static constexpr float kHardLanding = 8.f;
  // Landing on the ball counts as hard from this speed.
  static constexpr float kHardLandingOnBall = 0.6f;
  // Seconds of the hint animation's fade-out.
  static constexpr float kTutorialFade = 0.5f;
  // Degrees that sort contacts under the boss and ball touches on top (both 45).
  static constexpr float kSideDegrees = 45.f;

  std::string icon;
  Ref<::BossAttack> bossAttack;
  Ref<TrigerMeasureBefor> bossTriger;
  Ref<BossAnimBase> bossAnim;
  Ref<ICoinSpawner> spawnerCoin;
  Ref<::BossSound> bossSound;
  float delayAppearTime = 2.f;
  Ref<SkeletonRenderer> bossTutorialAnim;
  Vector2 appearPosition;
  Ref<Transform> look;

  template <class F>
  static void DeclareFields(F& f) {
    EnemyBase::DeclareFields(f);
    f.Add("icon", &BossBase::icon);
    f.Add("bossAttack", &BossBase::bossAttack);
    f.Add("bossTriger", &BossBase::bossTriger);
    f.Add("bossAnim", &BossBase::bossAnim);
    f.Add("spawnerCoin", &BossBase::spawnerCoin);
    f.Add("bossSound", &BossBase::bossSound);
    f.Add("delayAppearTime", &BossBase::delayAppearTime);
    f.Add("bossTutorialAnim", &BossBase::bossTutorialAnim);
    f.Add("appearPosition", &BossBase::appearPosition);
    f.Add("look", &BossBase::look);
  }

  const std::string& Icon() const { return icon; }
  BossAnimBase* BossAnim() const { return bossAnim.Get(); }
  ::BossSound* BossSound() const { return bossSound.Get(); }
  ::BossAttack* BossAttack() const { return bossAttack.Get(); }
  // Hearts left as a share of all, 0..1 (what the HUD's bar shows).
  float HeartFraction() const;

  // --- IBoss ---
  Vector2 AppearPosition() const override { return appearPosition; }
  float DelayAppearTime() const override { return delayAppearTime; }
  Rigidbody2D* MoveBody() const override;

  // --- the overridable operations, in this order (after EnemyBase's) ---
  void CollisionBall(Ball* ball) override;
  void OnCreate() override;
  void OnStart() override;
  void OnContactBegin(const Collision2D& collision) override;
  void Die() override;
  void HideTutorial() override;
  virtual void StartBeforRun();
  virtual void OnHit();

  // A contact whose first point lies under the boss (a landing, or something beneath it).
  bool IsUnderneath(const Collision2D& collision) const;
  // |vertical speed| the feet recorded when the contact's body came in.
  float ImpactSpeed() const;
  // The shake and the crash of a hard landing; the crack only on "Ground".
  void ShowHardLanding(const Collision2D& collision, bool crack) const;
  void PlaySound(const std::string& clip) const;
  // Turns the body (or, without one, this object) upright over `seconds`, the shortest way;
  // `done` runs at the end. The handle goes to `into` (the caller's one tween).
  void TurnUpright(float seconds, std::function<void()> done, TweenHandle& into, Transform* which = nullptr);
  void FreezeRotation(bool on) const;
  // The looping walking animation, and the hurt's one-off.
  void PlayDefault(bool loop = true) const;
  // The framework's Hit: soundGetHit, anim_Hit once, then `after` (default: walk again).
  void PlayHit(std::function<void()> after);
  // Back to walking after a hurt: Normal, rotation free, walking animation.
  void BackToWalking();

  void Update() override;
  // The hurt's bookkeeping: only in Block with hearts left, one heart off and BossChange;
  // at none left the boss dies. True when it survived (the caller then plays the hurt).
  bool LoseHeart();

 protected:
  // After the death animation: the boss goes, its coins scatter, and the exit opens
  // (EventBossDie) once the spawner is done, or at once without one.
  void LeaveArena();
  void OnPlayerLoser(const EventStruct::PlayerLoser& e) override;
  // The tutorial's own fade, apart from the boss's `tween`.
  TweenHandle tutorialFade;
  // The status last reported to the headless trace.
  EnemyStatus tracedStatus = EnemyStatus::Hello;
  bool warnedNoFeet = false;
};

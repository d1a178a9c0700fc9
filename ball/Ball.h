#pragma once
// The player's ball in a level: its status, the ties between its components, damage,
// protection, revival at a checkpoint and the set-up for a won or lost level.
//
// The ball never counts hearts. A hit is only announced on the event bus
// (EventInGame with GetAttack and the damage); the level flow takes the lives off and
// answers at once, within the same call, with GetProtect() while lives remain or with
// SetUpBallLose() when none do.
//
// How the ball looks and sounds is left to its presentation: the ball keeps what it should
// look like (`anim`) for it to read, and reports the one-shot moments (sounds, the puff) to
// its BallSound and BallEffect and through `onCue`. The blink of protection is the
// animation wrapper's (AnimationController::FlashAnim) on the ball's look.
#include <cstdint>
#include <functional>

#include "data/IMapBall.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class AnimationController;
class BallCollider;
class BallEffect;
class BallMove;
class BallSound;
class GameObject;
class Rigidbody2D;

class Ball : public Component, public IMapBall {
  RQ_COMPONENT(Ball)
 public:
  // The map's view of its ball.
  ::Ball* AsBall() override { return this; }
  enum class BallStatus : int32_t {
    Active = 0,   // normal play: steerable, can be hurt, contacts are dispatched
    Win = 1,      // the level is won; the ball is held still
    Block = 2,    // fell out of the level, waits to be taken back
    Die = 3,      // the level is lost
    Protect = 4,  // after a hit or by the undying skill: steerable, contacts dispatched, hits ignored
  };

  // The looping animation the ball shows on its main track.
  enum class Anim : int32_t { None, Idle_Play, Run_Play, Hit_Play, Lose_Play, Win };
  // One-shot moments for the presentation; `point` is a world position where one applies.
  enum class Cue : int32_t { SoundJump, SoundHit, SoundWin, SoundDie, JumpEffect, SoundLand, SoundFall };

  // Blinking after a hit: the look's opacity swings to 0.5 and back (the animation wrapper's
  // flash), kBlinkHalfCycles swings of kBlinkHalfCycleSeconds each (2 s in all), then the
  // ball is Active again.
  static constexpr float kBlinkAlpha = 0.5f;
  static constexpr int kBlinkHalfCycles = 10;
  static constexpr float kBlinkHalfCycleSeconds = 0.2f;

  BallStatus status = BallStatus::Active;
  Anim anim = Anim::None;
  std::function<void(Cue cue, Vector2 point)> onCue;

  template <class F>
  static void DeclareFields(F& f) {}

  // The ball of the running level (nullptr between levels).
  static Ball* Instance();

  ::BallMove* BallMove() const;
  ::BallCollider* BallCollider() const;
  Rigidbody2D* Body() const;

  // In play: steerable, and contacts reach the level objects.
  bool IsPlaying() const { return status == BallStatus::Active || status == BallStatus::Protect; }

  // A hit of `dame` lives. Taken only while Active or Block (a ball that fell out still
  // pays for it); ignored while Protect, Win or Die.
  void GetAttack(int dame, bool sound);
  // Protected while blinking (2 s), then Active again if nothing else changed the status.
  void GetProtect();
  // Protected for `time` seconds of real time, without blinking (the undying skill).
  void GetProtect(float time);
  // Back in play at `position` (depth 0), upright and at rest: a ball revived after a fall
  // does not slam down with the speed it had.
  void Relife(Vector3 position);
  // Held still where it is: no gravity, no velocity, no rotation.
  void SetUpBallWin();
  // The level is lost; the body is left to the physics.
  void SetUpBallLose();

  // Carried by a carrier (its parent object has an ICarrier component): a carried ball is not
  // caught by the fall-out zone, and it is set down before it takes off.
  bool IsCarried() const;

  void SetAnim(Anim next) { anim = next; }
  // The opacity of the ball's look (1 without one).
  float Alpha() const;
  void Raise(Cue cue, Vector2 point = {}) const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A body whose position or speed stops being a number is put back where it last was and
  // counts as fallen out; the first time is logged.
  void FixedUpdate() override;

 private:
  Ref<::BallMove> ballMove;
  Ref<::BallCollider> ballCollider;
  Ref<Rigidbody2D> body;
  Ref<::BallSound> ballSound;
  Ref<::BallEffect> ballEffect;
  Ref<AnimationController> look;  // blinks the ball while it is protected
  TweenHandle tweenUndie;
  TweenHandle tweenBlink;
  TweenHandle tweenFall;
  Vector2 lastFinitePosition;
  bool reportedNotFinite = false;
};

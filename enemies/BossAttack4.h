#pragma once
// Boss four's whole fight, as a flying attack cycle:
//   descent: 2 s (real time) after it starts, the boss sinks towards world height 0 until a
//            ray of `flyHeight` straight down meets the "Ground"; where it stops is its hover
//            point (`flyPoint`), and 1 s later the cycle starts;
//   sweep:   back to the hover point, then across the arena with its laser on, towards the
//            ball's side, stopping `marginLeftAndRight` short of that end (`CurPoint`);
//   dive:    two pauses, then it flies at the ball at `speedAttack2`;
//   crash:   on meeting the ground it is stunned (Block) for `timeBlock` s: the only time a
//            falling ball can hurt it;
//   climb:   it rises above the ball (keeping as far from the arena's ends as the sweep
//            does) and, 2 s later, sweeps again.
// It keeps the common BeforAttack and Attack, which nothing calls for this boss.
//
// The sweep's end is kept on the ball's side by its sign: negative when the ball is left of
// the boss, positive when right, mirrored through world x = 0 when needed. So an arena
// built around x = 0 sweeps to whichever end the ball is at.
//
// Content, besides BossAttack's: "maxPointLeft", "maxPointRight" (arena ends, world),
// "laser" (the boss's laser beam, off until the sweep; each sweep may burn the ball once),
// "flyHeight" (m), "marginLeftAndRight" (m), "timeMoveStart", "timeAttack1",
// "timeWaitAttack1To2", "timeAttack2", "timeMoveToFlyPoint" (s), "speedAttack2" (m/s), "soundCharge" (played as the lantern
// heats up before a sweep).
#include <string>

#include "enemies/BossAttack.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class Boss4Animation;
class ILaserBeam;

class BossAttack4 : public BossAttack {
  RQ_COMPONENT(BossAttack4)

 public:
  // Real-time seconds from the controller's start to the descent, from finding the ground
  // to the first sweep, and from the end of the climb to the next sweep.
  static constexpr float kWaitDescent = 2.f;
  static constexpr float kWaitFirstSweep = 1.f;
  static constexpr float kWaitAfterClimb = 2.f;
  // Game-time seconds the climb waits before it rises.
  static constexpr float kClimbDelay = 0.5f;
  // How far (m) to the side of the ball the dive aims, and the climb ends.
  static constexpr float kBallOffset = 0.5f;

  Vector2 maxPointLeft;
  Vector2 maxPointRight;
  Ref<ILaserBeam> laser;
  Vector2 flyPoint;
  bool isDetectGround = false;
  float flyHeight = 4.f;
  float marginLeftAndRight = 2.f;
  Vector2 CurPoint;
  TweenHandle moveToGround;
  float timeMoveStart = 1.f;
  float timeAttack1 = 2.f;
  float timeWaitAttack1To2 = 0.5f;
  float timeAttack2 = 0.5f;
  float speedAttack2 = 10.f;
  float timeMoveToFlyPoint = 3.f;
  std::string soundCharge;

  template <class F>
  static void DeclareFields(F& f) {
    BossAttack::DeclareFields(f);
    f.Add("maxPointLeft", &BossAttack4::maxPointLeft);
    f.Add("maxPointRight", &BossAttack4::maxPointRight);
    f.Add("laser", &BossAttack4::laser);
    f.Add("flyHeight", &BossAttack4::flyHeight);
    f.Add("marginLeftAndRight", &BossAttack4::marginLeftAndRight);
    f.Add("timeMoveStart", &BossAttack4::timeMoveStart);
    f.Add("timeAttack1", &BossAttack4::timeAttack1);
    f.Add("timeWaitAttack1To2", &BossAttack4::timeWaitAttack1To2);
    f.Add("timeAttack2", &BossAttack4::timeAttack2);
    f.Add("speedAttack2", &BossAttack4::speedAttack2);
    f.Add("timeMoveToFlyPoint", &BossAttack4::timeMoveToFlyPoint);
    f.Add("soundCharge", &BossAttack4::soundCharge);
  }

  // The sweep's end x: `x` with the sign of the ball's side (negative for the left).
  static float SweepEndX(float x, bool ballLeft);
  // Where the sweep aims when the ground is found: `margin` inside the end on the ball's side.
  static float SweepTargetX(Vector2 left, Vector2 right, float margin, bool ballLeft);

  Boss4Animation* Animation() const { return _animation.Get(); }

  // The cycle's steps, in order (each keeps its pending step in `tween`).
  void Attack1();
  void AttackBall2();
  // The crash into the ground: stunned for `timeBlock` s, then the climb.
  void OnCollisionWithGround();
  // Rises above the ball, then sweeps again.
  void LoopAttack();
  // Stops every move of the cycle (the boss is beaten, or the ball lost).
  void StopAll();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The ground search below the boss; true once the ground is found.
  bool SearchGround();
  bool BallIsLeft() const;
  void Sweep();
  void SetLaser(bool on);

  Ref<Boss4Animation> _animation;
  TweenHandle climb;
  TweenHandle descentWait;
  bool diving = false;
  Vector2 diveVelocity;
};

#pragma once
// Everything that walks about a level to hurt the ball, bosses included: its hit points,
// its status, its mover and the rules of a touch with the ball. A ball landing on it from
// above (a stomp) costs it a hit point and bounces the ball off; a touch from the side or
// from below hurts the ball and knocks it away.
//
// The virtual operations are in a fixed order (contact with the ball, creation, start,
// contact with a solid body, death) so that the bosses can build on them one by one.
//
// Content: "heart" hit points, "enemyMove" the mover (optional: without one the enemy
// stands), "forceBall" the knock given to the ball.
#include <cstdint>

#include "ball/ICollisionBall.h"
#include "core/EventStruct.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "enemies/EnemyMove.h"

class Ball;
class Rigidbody2D;
struct Collision2D;

class EnemyBase : public Component, public ICollisionBall {
  RQ_COMPONENT(EnemyBase)

 public:
  enum class EnemyStatus : int32_t {
    Hello = 0,         // new; bosses keep it until they fight
    Normal = 1,        // patrolling
    TargetPlayer = 2,  // chasing the ball it sees
    Block = 3,         // not under its own control (a lit fuse, a stunned boss)
    Attack = 4,        // bosses: an attack is running
    Hit = 5,           // bosses: just hit
    Die = 6,           // bosses: dying
    Happy = 7,         // the ball lost the level; the enemy stops for good
  };

  // Degrees from straight up within which a ball counts as landing on the enemy; beyond
  // that the touch is a side (or bottom) hit.
  static constexpr float kStompDegrees = 45.f;
  // Degrees that sort a solid contact into top/bottom (55) and sides (35) for turning.
  static constexpr float kTurnTopBottomDegrees = 55.f;
  static constexpr float kTurnSideDegrees = 35.f;

  int heart = 1;
  Ref<::EnemyMove> enemyMove;
  // The knock the ball gets from a touch: a force (N) acting for one physics step, so 40
  // moves a 1 kg ball by 0.8 m/s.
  float forceBall = 40.f;
  EnemyStatus status = EnemyStatus::Hello;
  int curHeart = 0;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("heart", &EnemyBase::heart);
    f.Add("enemyMove", &EnemyBase::enemyMove);
    f.Add("forceBall", &EnemyBase::forceBall);
  }

  int Heart() const { return heart; }
  int CurHeat() const { return curHeart; }
  ::EnemyMove* EnemyMove() const { return enemyMove.Get(); }
  Rigidbody2D* Rg2D() const { return rg2D.Get(); }
  // The ball of the running level, or nullptr.
  static Ball* player();
  // Moving and turning under its own control (Normal or TargetPlayer).
  bool IsWalking() const { return status == EnemyStatus::Normal || status == EnemyStatus::TargetPlayer; }

  // --- the overridable operations, in this order ---
  void CollisionBall(Ball* ball) override;
  virtual void OnCreate();
  virtual void OnStart();
  virtual void OnContactBegin(const Collision2D& collision);
  virtual void Die();

  void Awake() final;
  void Start() final;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const Collision2D& collision) final;

 protected:
  // The knock for a touch on `side` of the enemy: up after a stomp, away after a side touch.
  void PushBall(Ball* ball, Vector2 direction) const;
  virtual void OnPlayerLoser(const EventStruct::PlayerLoser& e);

  Ref<Rigidbody2D> rg2D;
  TweenHandle tween;
  bool listening = false;
};

RQ_ENUM_NAMES(EnemyBase::EnemyStatus, {"Hello", 0}, {"Normal", 1}, {"TargetPlayer", 2}, {"Block", 3},
              {"Attack", 4}, {"Hit", 5}, {"Die", 6}, {"Happy", 7})

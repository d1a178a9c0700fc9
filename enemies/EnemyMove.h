#pragma once
// Walks an enemy along the ground: patrolling at `speed` in the direction it faces, or
// heading for the ball while its owner chases it. Bosses also use its jumps.
//
// Content: "speed" (m/s, above 0), "maxForce" (N, the push of a full jump, acting for one
// physics step), "moveLeft" (starts walking left), "rg2D" (the body; this object's when empty).
#include "core/Direct.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

class EnemyBase;

class EnemyMove : public Component {
  RQ_COMPONENT(EnemyMove)

 public:
  // Closer than this (m) to the ball horizontally, a chaser commands nothing and coasts, so it
  // does not jitter back and forth under the ball.
  static constexpr float kChaseDeadZone = 1.f;

  float speed = 1.f;
  float maxForce = 0.f;
  bool moveLeft = false;
  float curSpeed = 0.f;  // commanded horizontal speed: + right, - left
  Ref<Rigidbody2D> rg2D;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("speed", &EnemyMove::speed);
    f.Add("maxForce", &EnemyMove::maxForce);
    f.Add("moveLeft", &EnemyMove::moveLeft);
    f.Add("rg2D", &EnemyMove::rg2D);
  }

  float CurVelocity() const { return curSpeed; }
  Rigidbody2D* Rg2D() const { return rg2D.Get(); }
  EnemyBase* Enemy() const;
  Direct directMove() const { return curSpeed > 0.f ? Direct::Right : curSpeed < 0.f ? Direct::Left : Direct::None; }

  void Init(EnemyBase* owner);
  // Stops dead and walks the other way.
  void MoveBack();
  void Stop();
  // Heads for `position` at `speed`; within kChaseDeadZone horizontally nothing is commanded.
  void MoveTarget(Vector2 position);
  // 1 keeps the direction, -1 reverses it.
  void ChangeDirection(int direction);
  void SetSpeed(float value);
  void Jump() { Jump(Vector2::up(), 1.f); }
  void Jump(float percent) { Jump(Vector2::up(), percent); }
  void Jump(Vector2 direct, float percent);

  void Awake() override;
  void FixedUpdate() override;

 private:
  void SetHorizontal(float vx);
  Ref<EnemyBase> enemy;
};

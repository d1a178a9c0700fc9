/*
 * Turns the owner's status into body velocity each physics step: Normal drives at curSpeed,
 * TargetPlayer first points curSpeed at the ball, and other statuses command nothing. Init must
 * link the owner first. The sign of curSpeed is the direction, so a patrol resumes the way the
 * chase was heading.
 */
#include "enemies/EnemyMove.h"

#include "ball/Ball.h"
#include "enemies/EnemyBase.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(EnemyMove)

EnemyBase* EnemyMove::Enemy() const { return enemy.Get(); }

void EnemyMove::Awake() {
  if (!rg2D) rg2D = GetComponent<Rigidbody2D>();
}

void EnemyMove::Init(EnemyBase* owner) {
  enemy = owner;
  // The owner's Awake may call this before the mover's own Awake has found the body.
  if (!rg2D) rg2D = GetComponent<Rigidbody2D>();
  curSpeed = moveLeft ? -speed : speed;
}

void EnemyMove::SetHorizontal(float vx) {
  // Keeps the vertical speed, so walking does not cancel a fall or a jump.
  if (Rigidbody2D* body = rg2D.Get()) body->SetVelocity({vx, body->velocity().y});
}

void EnemyMove::MoveBack() {
  if (Rigidbody2D* body = rg2D.Get()) {
    body->SetVelocity(Vector2::zero());
    body->SetAngularVelocity(0.f);
  }
  curSpeed = -curSpeed;
}

void EnemyMove::Stop() {
  if (Rigidbody2D* body = rg2D.Get()) {
    body->SetVelocity(Vector2::zero());
    body->SetAngularVelocity(0.f);
    body->SetAngularDrag(0.f);
  }
}

void EnemyMove::MoveTarget(Vector2 position) {
  const float dx = position.x - transform()->position().x;
  // With the ball 3 m to the left dx is -3 and curSpeed becomes -speed; at 0.5 m it returns with
  // speed and direction untouched.
  if (dx > kChaseDeadZone) {
    curSpeed = speed;
  } else if (dx < -kChaseDeadZone) {
    curSpeed = -speed;
  } else {
    return;
  }
  SetHorizontal(curSpeed);
}

void EnemyMove::ChangeDirection(int direction) { curSpeed *= static_cast<float>(direction); }

void EnemyMove::SetSpeed(float value) {
  speed = value;
  // Also drops the old direction: a positive value heads right, so reverse with ChangeDirection
  // afterwards, not before.
  curSpeed = value;
}

void EnemyMove::Jump(Vector2 direct, float percent) {
  if (Rigidbody2D* body = rg2D.Get()) body->AddForce(direct * (maxForce * percent), ForceMode2D::Force);
}

void EnemyMove::FixedUpdate() {
  EnemyBase* owner = enemy.Get();
  if (!owner) return;
  switch (owner->status) {
    case EnemyBase::EnemyStatus::Normal:
      SetHorizontal(curSpeed);
      break;
    case EnemyBase::EnemyStatus::TargetPlayer:
      if (Ball* ball = EnemyBase::player()) MoveTarget(ball->transform()->position().xy());
      break;
    default:
      break;
  }
}

#include "ball/BallMove.h"

#include "ball/Ball.h"
#include "ball/BallCollider.h"
#include "core/Direct.h"
#include "core/ILevelFlow.h"
#include "ball/ICollisionBall.h"
#include "ball/Ijump.h"
#include "ball/MoveBackConner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

void BallMove::Awake() {
  rigi2D = GetComponent<Rigidbody2D>();
  if (!rigi2D) Log::ErrorF("BallMove on \"{}\" has no Rigidbody2D to push", transform()->Path());
}

void BallMove::OnDisable() { tweenUpright.Kill(); }

void BallMove::Init(Ball* owner) {
  ball = owner;
  IsMoving = false;
  IsJumping = false;
}

Vector2 BallMove::CurVelocity() const {
  const Rigidbody2D* rb = rigi2D.Get();
  return rb ? rb->velocity() : Vector2::zero();
}

void BallMove::Move(float signedSpeed) {
  if (Ball* b = ball.Get(); b && b->IsPlaying()) b->SetAnim(Ball::Anim::Run_Play);
  IsMoving = true;
  curSpeed = signedSpeed;
  // The ball starts the level unable to turn, so it sits still on any slope until the
  // player first steers it; a resting ball is locked the same way.
  restLock = false;
  if (Rigidbody2D* rb = rigi2D.Get()) rb->SetFreezeRotation(false);
}

void BallMove::MoveRight() { Move(speed); }
void BallMove::MoveLeft() { Move(-speed); }
void BallMove::Stop() { IsMoving = false; }

void BallMove::Jump() {
  if (Ball* b = ball.Get(); b && b->IsPlaying()) b->SetAnim(Ball::Anim::Run_Play);
  IsJumping = true;
}

void BallMove::StopJump() { IsJumping = false; }

void BallMove::AddForce(Vector2 impulse) {
  if (Rigidbody2D* rb = rigi2D.Get()) rb->AddForce(impulse, ForceMode2D::Impulse);
}

void BallMove::SetNullPerent() {
  Ball* b = ball.Get();
  if (!b || !b->IsCarried()) return;
  Transform* t = transform();
  // Back under the level's map; without a level flow, under the scene's root.
  const ILevelFlow* flow = World::Get().Services().Get<ILevelFlow>();
  t->SetParent(flow ? flow->CurrentMapRoot() : nullptr, /*worldPositionStays=*/true);
  t->SetLocalScale(Vector3::one());
  const Vector3 local = t->localPosition();
  t->SetLocalPosition({local.x, local.y, 0.f});
}

void BallMove::JumpAddForce(float percent) {
  SetNullPerent();
  if (Rigidbody2D* rb = rigi2D.Get()) {
    const Vector2 v = rb->velocity();
    rb->SetVelocity({v.x * percentJump, 0.f});
    rb->AddForce({0.f, force * percent}, ForceMode2D::Impulse);
  }
  if (Ball* b = ball.Get()) b->Raise(Ball::Cue::SoundJump);
  isJumping = true;
}

void BallMove::FixedUpdate() {
  Ball* b = ball.Get();
  if (!b) return;
  switch (b->status) {
    case Ball::BallStatus::Win:
    case Ball::BallStatus::Block:
    case Ball::BallStatus::Die:
      return;
    case Ball::BallStatus::Active:
    case Ball::BallStatus::Protect:
      break;
  }
  BallCollider* sensing = b->BallCollider();
  Rigidbody2D* rb = rigi2D.Get();
  if (!sensing || !rb) return;

  if (IsMoving) {
    GameObject* below = sensing->ObjCollider(Direct::Bottom);
    objButtom = below;
    if (!below) {
      rb->AddForce({curSpeed * percentInSky, 0.f}, ForceMode2D::Impulse);
    } else if (!PushBlockBack(*below)) {
      rb->AddForce({curSpeed, 0.f}, ForceMode2D::Impulse);
    }
  }

  if (IsJumping) JumpCheck();

  // Under the ball's strong gravity a ball let go on a slope turns back within one step from
  // faster than kRestSpeed uphill to faster than it downhill; the turn itself is its rest.
  const Vector2 velocity = rb->velocity();
  const bool turned = Vector2::Dot(velocity, lastVelocity) < 0.f;
  lastVelocity = velocity;
  // A bounce pad (an Ijump object) turns the ball back up on purpose: that turn is no rest.
  GameObject* ground = sensing->ObjCollider(Direct::Bottom);
  if (!IsMoving && !IsJumping && ground && !ground->GetComponent<Ijump>() &&
      (velocity.Magnitude() <= kRestSpeed || turned)) {
    lastVelocity = Vector2::zero();
    rb->SetVelocity(Vector2::zero());
    // Stopping the ball is not enough to keep it on a slope: a round body rolls whatever the
    // grip, and in the next step gravity rolls it on by g·sin(slope)·step/1.5 (4.5 cm/s on
    // 20°), a creep that never stops. Unable to turn, the ball is held by its grip instead.
    // Steering frees it, and so does anything that sets it moving again.
    if (!rb->freezeRotation()) {
      rb->SetFreezeRotation(true);
      restLock = true;
    }
    _isIdleTimer += Time::fixedDeltaTime();
    if (_isIdleTimer > kUprightDelay) TurnUpright();
    return;
  }
  if (restLock) {
    restLock = false;
    rb->SetFreezeRotation(false);
  }
  // A turn begun at rest must not carry on into the roll (nor show the idle face then).
  if (_isIdleTimer > 0.f) tweenUpright.Kill();
  _isIdleTimer = 0.f;
}

void BallMove::JumpCheck() {
  Ball* b = ball.Get();
  BallCollider* sensing = b ? b->BallCollider() : nullptr;
  if (!sensing) return;
  const RaycastHit2D ground = sensing->RaycastHit2DCollider(Direct::Bottom);
  const bool ceiling = sensing->RaycastWithTop(Direct::Top);
  if (!b->IsPlaying()) return;
  if (!ground.collider || ceiling) return;
  GameObject* from = ground.collider->gameObject();
  if (ICollisionBall* target = from->GetComponent<ICollisionBall>()) {
    target->CollisionBall(b);
    // The object may have ended the ball's play (a spear hit that lost the level).
    if (!b->IsPlaying()) return;
  }
  if (from->GetComponent<Ijump>()) return;
  if (releaseMoveObstacle) releaseMoveObstacle();
  JumpAddForce(1.f);
  b->Raise(Ball::Cue::JumpEffect, ground.point);
}

bool BallMove::PushBlockBack(GameObject& below) {
  moveBackConner = below.GetComponent<MoveBackConner>();
  MoveBackConner* block = moveBackConner.Get();
  if (!block) return false;
  BallCollider* sensing = ball->BallCollider();
  const bool againstWall = curSpeed > 0.f ? sensing->ObjCollider(Direct::Right) != nullptr
                                          : sensing->ObjCollider(Direct::Left) != nullptr;
  if (!againstWall) return false;
  block->MoveBack({-curSpeed, 0.f});
  // The ball turns on the spot as if it still rolled on.
  if (Rigidbody2D* rb = rigi2D.Get())
    rb->SetRotation(rb->rotation() + (curSpeed > 0.f ? -kPushTurnDegrees : kPushTurnDegrees));
  return true;
}

void BallMove::TurnUpright() {
  // Restarted at every resting step; one turn at a time is enough to get there.
  if (tweenUpright.IsActive()) return;
  tweenUpright = Tween::Rotate(transform(), Vector3::zero(), kUprightSeconds, RotateMode::Fast).OnComplete([this] {
    if (Ball* b = ball.Get()) b->SetAnim(Ball::Anim::Idle_Play);
  });
}

RQ_REGISTER_COMPONENT(BallMove)

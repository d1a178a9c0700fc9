/*
 * Settles what a touch costs the enemy or the ball, and when a walking enemy turns round. Creation
 * fills curHeart and starts the mover, start sets Normal, and from then on status decides whether
 * contacts and the mover act. A loss event sets Happy, which stops both. Death only switches the
 * object off.
 */
#include "enemies/EnemyBase.h"

#include "ball/Ball.h"
#include "ball/BallMove.h"
#include "ball/BallUndie.h"
#include "core/EventDispatcher.h"
#include "core/Extentions.h"
#include "enemies/EnemyMove.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(EnemyBase)

Ball* EnemyBase::player() { return Ball::Instance(); }

void EnemyBase::Awake() { OnCreate(); }
void EnemyBase::Start() { OnStart(); }
void EnemyBase::OnCollisionEnter2D(const Collision2D& collision) { OnContactBegin(collision); }

void EnemyBase::OnCreate() {
  // Runs once per object: an enemy switched off and on again (a revival reset) keeps the
  // hit points it has left.
  curHeart = heart;
  if (::EnemyMove* move = enemyMove.Get()) move->Init(this);
  rg2D = GetComponent<Rigidbody2D>();
}

void EnemyBase::OnStart() { status = EnemyStatus::Normal; }

void EnemyBase::OnEnable() {
  if (listening) return;
  listening = true;
  EventDispatcher::AddListener(EventCallback<EventStruct::PlayerLoser>(this, &EnemyBase::OnPlayerLoser));
}

void EnemyBase::OnDisable() {
  // Killed ahead of the listening check, so a pending tween ends even when no listener is
  // registered.
  tween.Kill();
  if (!listening) return;
  listening = false;
  EventDispatcher::RemoveListener(EventCallback<EventStruct::PlayerLoser>(this, &EnemyBase::OnPlayerLoser));
}

void EnemyBase::OnDestroy() { tween.Kill(); }

void EnemyBase::OnPlayerLoser(const EventStruct::PlayerLoser&) {
  tween.Kill();
  // Set along with the zero velocity below: under Happy the mover commands nothing, so the body is
  // not driven off again at the next physics step.
  status = EnemyStatus::Happy;
  if (::EnemyMove* move = enemyMove.Get())
    if (Rigidbody2D* body = move->Rg2D()) body->SetVelocity(Vector2::zero());
}

void EnemyBase::PushBall(Ball* ball, Vector2 direction) const {
  if (::BallMove* move = ball ? ball->BallMove() : nullptr) move->AddForce(direction * (forceBall * Time::fixedDeltaTime()));
}

void EnemyBase::CollisionBall(Ball* ball) {
  if (!ball) return;
  // Comes before the side is worked out: with the skill active a touch from any side kills,
  // whatever curHeart is left, and the ball is neither hurt nor knocked.
  if (const BallUndie* undie = ball->GetComponent<BallUndie>(); undie && undie->isSkillActive) {
    Die();
    return;
  }
  // A ball 1 m right and 2 m up is about 27 degrees from straight up, so it stomps; 2 m right and
  // 1 m up is about 63 degrees, a side hit.
  const Direct side = Extentions::GetDirectionCollider(transform()->position(), ball->transform()->position(),
                                                       kStompDegrees, kStompDegrees);
  if (side == Direct::Top) {
    --curHeart;
    if (::BallMove* move = ball->BallMove()) move->JumpAddForce(1.f);
    // The killing stomp returns here, so the ball gets the jump but not the extra upward knock
    // that a survived stomp adds.
    if (curHeart <= 0) {
      Die();
      return;
    }
  } else {
    ball->GetAttack(1, true);
  }
  PushBall(ball, Extentions::GetVecterDirect(side));
}

void EnemyBase::OnContactBegin(const Collision2D& collision) {
  if (!IsWalking() || !collision.gameObject) return;
  ::EnemyMove* move = enemyMove.Get();
  if (!move) return;
  const GameObject& other = *collision.gameObject;
  if (other.CompareTag("Ground")) return;
  if (other.CompareTag("Bound")) {
    move->MoveBack();
    return;
  }
  if (collision.contactCount == 0) return;
  const Direct side = Extentions::GetDirectionCollider(transform()->position().xy(), collision.GetContact(0).point,
                                                       kTurnTopBottomDegrees, kTurnSideDegrees);
  // It turns only when the contact lies on the side it is heading for. At speed 1 a contact on the
  // right makes it -1; a second one on the right then finds a negative speed and does not turn it
  // back.
  const float speed = move->curSpeed;
  switch (side) {
    case Direct::Top:
      if (speed != 0.f) move->MoveBack();
      break;
    case Direct::Right:
      if (speed > 0.f) move->MoveBack();
      break;
    case Direct::Left:
      if (speed < 0.f) move->MoveBack();
      break;
    case Direct::Bottom:
    case Direct::None:
      break;
  }
}

void EnemyBase::Die() { gameObject()->SetActive(false); }

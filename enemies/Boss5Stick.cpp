/*
 * Runs a thorn through one rise and one sink as a two-step tween, and costs the ball a heart on
 * contact. Move() starts the cycle; its end switches the object off, and OnDisable() kills a cycle
 * cut short.
 */
#include "enemies/Boss5Stick.h"

#include "ball/Ball.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(Boss5Stick)

void Boss5Stick::Move() {
  // The position read here becomes the resting point, so call Move() with the thorn at rest. From
  // y = -1 it rises to 1 and is back at -1 after 0.2 + 1 = 1.2 s.
  const Vector3 at = transform()->position();
  posRoot = at.xy();
  posTarget = Vector2{at.x, at.y + kRiseHeight};
  gameObject()->SetActive(true);
  tween.Kill();
  Ref<Boss5Stick> self(this);
  auto sequence = Tween::Sequence();
  sequence.Append(Tween::Move(transform(), {posTarget.x, posTarget.y, at.z}, kRiseSeconds).SetEase(Ease::Linear));
  sequence.Append(Tween::Move(transform(), {posRoot.x, posRoot.y, at.z}, kSinkSeconds).SetEase(Ease::Linear));
  sequence.OnComplete([self] {
    if (Boss5Stick* stick = self.Get()) stick->gameObject()->SetActive(false);
  });
  tween = sequence.SetLink(this);
}

void Boss5Stick::CollisionBall(Ball* ball) {
  if (ball) ball->GetAttack(1, true);
}

void Boss5Stick::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.gameObject)
    if (Ball* ball = collision.gameObject->GetComponent<Ball>(); ball && ball->IsPlaying()) CollisionBall(ball);
}

void Boss5Stick::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  // Ball is looked up on the body's object, because the touching collider may sit on a child.
  GameObject* object = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
  if (Ball* ball = object->GetComponent<Ball>(); ball && ball->IsPlaying()) CollisionBall(ball);
}

void Boss5Stick::OnDisable() { tween.Kill(); }

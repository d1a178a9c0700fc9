#include "enemies/Boss5Bullet.h"

#include "ball/Ball.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"

RQ_REGISTER_COMPONENT(Boss5Bullet)

void Boss5Bullet::CollisionBall(Ball* ball) {
  // The ball reports the contact too; the first of the two switches the pinecone off, so
  // the second finds it inactive and the ball pays one heart.
  if (!gameObject()->activeSelf()) return;
  if (ball) ball->GetAttack(1, true);
  gameObject()->SetActive(false);
}

void Boss5Bullet::OnCollisionEnter2D(const Collision2D& collision) {
  if (!gameObject()->activeSelf()) return;
  if (collision.gameObject)
    if (Ball* ball = collision.gameObject->GetComponent<Ball>(); ball && ball->IsPlaying()) {
      CollisionBall(ball);
      return;
    }
  gameObject()->SetActive(false);
}

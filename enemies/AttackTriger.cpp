/*
 * Forwards a player's ball that enters the trigger to the boss's CollisionBall.
 */
#include "enemies/AttackTriger.h"

#include "ball/Ball.h"
#include "enemies/EnemyBase.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(AttackTriger)

void AttackTriger::OnTriggerEnter2D(Collider2D* other) {
  EnemyBase* owner = boss.Get();
  if (!owner || !other) return;
  // A collider may sit on a child of its body, so the tag and the Ball are looked up on the body's
  // object when there is one.
  GameObject* object = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
  if (!object->CompareTag("Player")) return;
  if (Ball* ball = object->GetComponent<Ball>()) owner->CollisionBall(ball);
}

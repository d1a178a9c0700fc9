/*
 * Hurts the ball through two routes, the ball's own contact report and the physics stay event,
 * while the frame update turns the picture independently of both.
 */
#include "mechanisms/SawCS.h"

#include <cmath>

#include "ball/Ball.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"

RQ_REGISTER_COMPONENT(SawCS)

void SawCS::CollisionBall(Ball* ball) {
  if (ball) ball->GetAttack(1, true);
}

void SawCS::OnCollisionStay2D(const Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  if (Ball* ball = collision.gameObject->GetComponent<Ball>()) ball->GetAttack(1, true);
}

void SawCS::Update() {
  if (spinSpeed == 0.f) return;
  Transform* art = spinArt.Get();
  if (!art) return;
  Vector3 euler = art->localEulerAngles();
  // Wrapped so that a long-running spin does not grow the angle and lose float precision.
  euler.z = std::fmod(euler.z + spinSpeed * Time::deltaTime(), 360.f);
  art->SetLocalEulerAngles(euler);
}

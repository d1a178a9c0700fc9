/*
 * Steps the coin towards the ball in FixedUpdate once Catch has set the flag; the target is looked
 * up on the first step that needs it and then kept.
 */
#include "mechanisms/ChasingCoin.h"

#include <cmath>

#include "ball/Ball.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "mechanisms/CoinCS.h"

RQ_REGISTER_COMPONENT(ChasingCoin)

void ChasingCoin::Awake() { coin = GetComponent<CoinCS>(); }

void ChasingCoin::FixedUpdate() {
  if (!isCatch) return;
  if (!target) {
    Ball* ball = Ball::Instance();
    if (ball && ball->gameObject()->CompareTag("Player")) target = ball->transform();
  }
  const Transform* to = target.Get();
  if (!to) return;
  const Vector3 here = transform()->position();
  const Vector3 there = to->position();
  const float dx = there.x - here.x;
  const float dy = there.y - here.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0.f) return;
  // A fraction of the remaining offset: speed 0.4, deltaTime 0.02 and distance 2 give 0.004, which
  // moves the coin 0.008 units.
  const float step = speed * Time::deltaTime() / length;
  transform()->SetPosition({here.x + dx * step, here.y + dy * step, 0.f});
}

#include "mechanisms/BulletCS.h"

#include <cmath>

#include "ball/Ball.h"
#include "core/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "core/LevelAudio.h"

RQ_REGISTER_COMPONENT(BulletCS)

void BulletCS::Awake() {
  if (!rg) rg = GetComponent<Rigidbody2D>();
}

void BulletCS::OnDisable() {
  // A bullet switched off in flight stays where it is; one that is breaking still goes.
  if (!broken) tween.Kill();
}

void BulletCS::FireTarget(Vector2 target) {
  if (broken) return;
  const Vector3 from = transform()->position();
  const float dx = target.x - from.x;
  const float dy = target.y - from.y;
  const float seconds = speed > 0.f ? std::sqrt(dx * dx + dy * dy) / speed : 0.f;
  tween.Kill();
  tween = Tween::Move(transform(), {target.x, target.y, from.z}, seconds)
              .SetEase(Ease::Linear)
              .OnComplete([this] { Break(); });
}

void BulletCS::FireDirection(Vector2 dir) {
  if (broken) return;
  direction = dir;
  const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  if (Rigidbody2D* body = rg.Get()) body->SetVelocity({dir.x * speed, dir.y * speed});
  if (length > 0.f) {
    // Its up axis along the flight.
    const float degrees = std::atan2(-dir.x / length, dir.y / length) * 180.f / 3.14159265f;
    transform()->SetEulerAngles({0.f, 0.f, degrees});
  }
  tween.Kill();
  tween = Tween::DelayedCall(timeDestroy, [this] { Break(); }, true).SetLink(this);
}

void BulletCS::CollisionBall(Ball* ball) {
  if (ball && !hurt) {
    hurt = true;
    ball->GetAttack(1, true);
    LevelAudio::PlaySound(soundHit);
  }
  StopMoving();
  Break();
}

void BulletCS::OnCollisionEnter2D(const Collision2D& collision) {
  // The ball in play also reports this contact (CollisionBall); whichever of the two comes
  // first does the hit, so the order of delivery does not matter and the hit is one.
  if (collision.gameObject)
    if (Ball* ball = collision.gameObject->GetComponent<Ball>(); ball && ball->IsPlaying()) {
      CollisionBall(ball);
      return;
    }
  StopMoving();
  Break();
}

void BulletCS::StopMoving() {
  if (!broken) tween.Kill();
  if (Rigidbody2D* body = rg.Get()) body->SetVelocity(Vector2::zero());
}

void BulletCS::Break() {
  if (broken) return;
  broken = true;
  tween.Kill();
  AnimationController* look = anim.Get();
  if (!look || animBrocken.empty()) {
    gameObject()->SetActive(false);
    ::Destroy(gameObject());
    return;
  }
  // The broken look plays where the bullet stopped; the body no longer takes part.
  if (Rigidbody2D* body = rg.Get()) body->SetSimulated(false);
  look->SetAnim(0, animBrocken, false);
  Ref<GameObject> self(gameObject());
  tween = Tween::DelayedCall(kBrokenSeconds, [self] {
            if (GameObject* bullet = self.Get()) ::Destroy(bullet);
          }, true).SetLink(gameObject());
}

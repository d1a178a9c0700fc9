/*
 * Turns a static plank into a falling one after the ball touches its top, and can put it back
 * later. A contact that passes the checks in `OnCollisionEnter2D` starts the blink, whose end
 * calls `Fall`; with a positive `respawnSeconds`, `Fall` schedules `Respawn`. `isDrop` is set at
 * the first accepted touch and cleared only by `Start` and `Respawn`, so further touches change
 * nothing. One `tween` handle serves first the blink and then the respawn wait.
 */
#include "mechanisms/DropWooden.h"

#include <cmath>

#include "ball/Ball.h"
#include "ball/SupportAngle.h"
#include "core/Extentions.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(DropWooden)

void DropWooden::Awake() {
  if (!body) body = GetComponent<Rigidbody2D>();
  if (!supperAngle) supperAngle = GetComponent<SupportAngle>();
  if (!img) img = GetComponentInChildren<SpriteRenderer>();
}

void DropWooden::Start() {
  if (Rigidbody2D* rb = body.Get()) rb->SetBodyType(RigidbodyType2D::Static);
  isDrop = false;
  home = transform()->position();
  homeAngles = transform()->eulerAngles();
}

bool DropWooden::IsFalling() const {
  const Rigidbody2D* rb = body.Get();
  return rb && rb->bodyType() == RigidbodyType2D::Dynamic;
}

void DropWooden::OnCollisionEnter2D(const Collision2D& collision) {
  if (isDrop || collision.contactCount == 0 || !collision.gameObject) return;
  if (!collision.gameObject->GetComponent<Ball>()) return;
  float topBottom = 45.f, leftRight = 45.f;
  if (const SupportAngle* angle = supperAngle.Get()) {
    topBottom = angle->AngleTopBotton();
    leftRight = angle->AngleLeftRight();
  }
  // The two angles set how wide the top side counts; without a SupportAngle both stay at 45.
  const Direct side = Extentions::GetDirectionCollider(transform()->position().xy(), collision.GetContact(0).point,
                                                       topBottom, leftRight);
  if (side != Direct::Top) return;
  isDrop = true;
  SpriteRenderer* sprite = img.Get();
  // The small addition keeps a quotient just below a whole number from losing a half cycle: 0.6 /
  // 0.05 gives 12, that is six dips and returns.
  const int halfCycles = static_cast<int>(std::floor(timeDrop / kBlinkHalfCycleSeconds + 1e-4f));
  if (!sprite || halfCycles <= 0) {
    Fall();
    return;
  }
  // An even count ends where it started; yoyo loops swing the tint there and back.
  tween = Tween::Color(sprite, Color{1.f, 1.f, 1.f, kBlinkAlpha}, kBlinkHalfCycleSeconds)
              .SetLoops(halfCycles, LoopType::Yoyo)
              .OnComplete([this] { Fall(); });
}

void DropWooden::Fall() {
  // An odd number of half cycles ends on the faded tint, so full white is restored here.
  if (SpriteRenderer* sprite = img.Get()) sprite->SetColor(Color::white());
  if (Rigidbody2D* rb = body.Get()) {
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    rb->WakeUp();
  }
  if (respawnSeconds > 0.f) tween = Tween::DelayedCall(respawnSeconds, [this] { Respawn(); }).SetLink(gameObject());
}

void DropWooden::Respawn() {
  if (Rigidbody2D* rb = body.Get()) {
    // Static comes first so that gravity has let go before the plank is put back.
    rb->SetBodyType(RigidbodyType2D::Static);
    rb->SetVelocity(Vector2{});
    rb->SetAngularVelocity(0.f);
  }
  transform()->SetPosition(home);
  transform()->SetEulerAngles(homeAngles);
  isDrop = false;
}

// The pending callbacks use `this`, so they must not outlive the plank.
void DropWooden::OnDisable() { Extentions::KillTween(tween); }
void DropWooden::OnDestroy() { Extentions::KillTween(tween); }

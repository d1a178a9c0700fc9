/*
 * Answers what the ball touches on a given side and passes its physics contacts on to level
 * objects. The queries run on demand and share one hit buffer, so each overwrites the last one's
 * entries; results are returned by value and stay valid. The engine's contact callbacks need the
 * owner set by Init and do nothing without it. A collision also decides whether a jump has ended.
 */
#include "ball/BallCollider.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "ball/Ball.h"
#include "ball/BallMove.h"
#include "ball/ICollisionBall.h"
#include "core/Extentions.h"
#include "ball/ITriggerBall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"

void BallCollider::Awake() {
  if (!col2D) col2D = GetComponent<CircleCollider2D>();
  if (!col2D) Log::ErrorF("BallCollider on \"{}\" has no CircleCollider2D to sense with", transform()->Path());
}

void BallCollider::Init(Ball* owner) {
  ball = owner;
  // Repeats Awake's lookup so that it works whichever of the ball's and this component's Awake
  // runs first.
  if (!col2D) col2D = GetComponent<CircleCollider2D>();
}

float BallCollider::Radius() const {
  const CircleCollider2D* c = col2D.Get();
  if (!c) return 0.f;
  // A circle stays a circle under scale, sized by the larger axis.
  const Vector3 s = transform()->lossyScale();
  // Absolute values keep a mirrored object's radius positive: radius 0.5 under scale (2, -3) gives
  // 0.5 * 3 = 1.5.
  return c->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
}

Vector2 BallCollider::Center() const {
  const CircleCollider2D* c = col2D.Get();
  return transform()->TransformPoint(c ? c->offset() : Vector2::zero());
}

RaycastHit2D BallCollider::RaycastHit2DCollider(Direct direct) {
  const Vector2 dir = Extentions::GetVecterDirect(direct);
  // Triggers are left out by the query itself: filtered afterwards, a pile of coins nearer
  // than the ground would fill the buffer and hide the ground.
  const int n = Physics2D::CircleCastNonAlloc(Center(), Radius(), dir, std::span(hits), distance, layerMask,
                                              QueryTriggers::Ignore);
  const Collider2D* self = col2D.Get();
  for (int i = 0; i < n; ++i) {
    const RaycastHit2D& h = hits[static_cast<size_t>(i)];
    // Takes the first foreign entry as the nearest, which relies on the query filling the buffer
    // in order of distance.
    if (h.collider && h.collider != self) return h;
  }
  return {};
}

GameObject* BallCollider::ObjCollider(Direct direct) {
  const RaycastHit2D hit = RaycastHit2DCollider(direct);
  if (!hit.collider) return nullptr;
  const Vector2 toHit = hit.point - Vector2(transform()->position().xy());
  const Vector2 dir = Extentions::GetVecterDirect(direct);
  // Too short to have a direction (the hit is on the centre): it is on every side.
  if (toHit.Magnitude() * dir.Magnitude() < 1e-15f) return hit.collider->gameObject();
  // For a sweep along (0, -1), a hit at (0.3, -0.4) from the ball lies about 37 degrees off and
  // counts; one at (0.4, -0.3) lies about 53 degrees off and does not.
  if (Vector2::Angle(toHit, dir) > kSideAngle) return nullptr;
  return hit.collider->gameObject();
}

bool BallCollider::RaycastWithTop(Direct direct) {
  // The ray starts at the centre, so the radius is added to reach past the surface: 0.5 + 0.02 =
  // 0.52. Being a thin line, it misses what is off to the side, which the circle sweep would find.
  const int n = Physics2D::RaycastNonAlloc(Center(), Extentions::GetVecterDirect(direct), std::span(hits), Radius() + distance,
                                           layerMask, QueryTriggers::Ignore);
  const Collider2D* self = col2D.Get();
  for (int i = 0; i < n; ++i) {
    const Collider2D* c = hits[static_cast<size_t>(i)].collider;
    if (c && c != self) return true;
  }
  return false;
}

void BallCollider::OnTriggerEnter2D(Collider2D* other) {
  Ball* owner = ball.Get();
  if (!owner || !other || !owner->IsPlaying()) return;
  if (ITriggerBall* target = other->gameObject()->GetComponent<ITriggerBall>()) target->TriggerBall(owner);
}

void BallCollider::OnCollisionEnter2D(const Collision2D& collision) {
  Ball* owner = ball.Get();
  if (!owner) return;
  // The level object reacts first and may change the ball's status; the landing check below still
  // runs, even for a ball out of play.
  if (collision.gameObject && owner->IsPlaying())
    if (ICollisionBall* target = collision.gameObject->GetComponent<ICollisionBall>()) target->CollisionBall(owner);
  if (collision.contactCount < 1) return;
  const Vector2 point = collision.GetContact(0).point;
  const Direct side = Extentions::GetDirectionCollider(Center(), point, kContactTopBottom, kContactLeftRight);
  ::BallMove* move = owner->BallMove();
  // Testing isJumping keeps a ball that rolls onto another collider from landing again.
  if (side == Direct::Bottom && move && move->isJumping) {
    // Cleared before the cues, because BallAnimation plays the landing squash on JumpEffect only
    // when isJumping is already false.
    move->isJumping = false;
    owner->Raise(Ball::Cue::JumpEffect, point);
    owner->Raise(Ball::Cue::SoundLand, point);
  }
}

RQ_REGISTER_COMPONENT(BallCollider)

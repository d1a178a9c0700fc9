/*
 * Drives a platform along `direction` while the ball touches it and is moving, unless a Bound is
 * in contact. The contact callbacks keep isMoving and the Bound count; FixedUpdate reads them,
 * makes the ball a child of the platform, and moves the platform by velocity if its body is
 * dynamic, by position otherwise. Losing contact releases the ball, and a ReLife event returns the
 * platform to its recorded place.
 */
#include "mechanisms/DriverPerent.h"

#include "ball/Ball.h"
#include "ball/BallMove.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "mechanisms/MakeBallParent.h"

RQ_REGISTER_COMPONENT(DriverPerent)

void DriverPerent::Awake() {
  if (!perent) perent = gameObject();
}

void DriverPerent::Start() {
  if (GameObject* root = perent.Get()) home.Record(root->transform());
  reLife = EventDispatcher::Connect(EventCallback<EventStruct::ReLife>(this, &DriverPerent::BackHome));
}

void DriverPerent::OnDestroy() { reLife.Reset(); }

void DriverPerent::BackHome(const EventStruct::ReLife&) {
  home.Return();
  // The ball has to touch the platform again before it drives on.
  isMoving = false;
}

::Ball* DriverPerent::Ball() const { return ::Ball::Instance(); }

bool DriverPerent::IsActivePerent() const {
  if (!isMoving || isGround) return false;
  const ::Ball* ball = Ball();
  const BallMove* move = ball ? ball->BallMove() : nullptr;
  return move && move->IsMoving;
}

Rigidbody2D* DriverPerent::FloatingBody() const {
  const GameObject* root = perent.Get();
  Rigidbody2D* body = root ? root->GetComponent<Rigidbody2D>() : nullptr;
  return body && body->bodyType() == RigidbodyType2D::Dynamic ? body : nullptr;
}

void DriverPerent::DriveAlong(Rigidbody2D* body, float speedAlong) const {
  const float length = direction.Magnitude();
  if (length <= 0.f) return;
  const Vector2 way = direction / length;
  const Vector2 v = body->velocity();
  // Replaces only the part of the velocity that lies along the way: with way (1, 0), v (3, -2) and
  // speedAlong 5 the result is (5, -2), so bobbing and falling are kept.
  body->SetVelocity(v - way * Vector2::Dot(v, way) + way * speedAlong);
}

void DriverPerent::FixedUpdate() {
  GameObject* root = perent.Get();
  if (!root) return;
  Rigidbody2D* floating = FloatingBody();
  if (!IsActivePerent()) {
    // A dynamic body would coast on, so its motion along the way is cancelled at each idle step.
    if (floating) DriveAlong(floating, 0.f);
    return;
  }
  // The ball exists here, since IsActivePerent has just checked it.
  Transform* ballT = Ball()->transform();
  if (ballT->parent() != root->transform()) {
    ballT->SetParent(root->transform(), true);
    const Vector3 local = ballT->localPosition();
    ballT->SetLocalPosition({local.x, local.y, 0.f});
  }
  if (floating) {
    // The length of `direction` is the speed: (3, 4) drives at 5 units per second.
    DriveAlong(floating, direction.Magnitude());
    return;
  }
  const Vector2 step = direction * Time::fixedDeltaTime();
  const Vector3 p = root->transform()->position();
  root->transform()->SetPosition({p.x + step.x, p.y + step.y, p.z});
}

void DriverPerent::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.gameObject) return;
  if (collision.gameObject->CompareTag("Bound")) {
    // Counted because two bounds can touch at once: leaving one takes 2 to 1, and the platform
    // stays blocked.
    ++bounds;
    isGround = true;
  }
  if (collision.gameObject->GetComponent<::Ball>()) isMoving = true;
}

void DriverPerent::OnCollisionExit2D(const Collision2D& collision) {
  if (!collision.gameObject) return;
  if (collision.gameObject->CompareTag("Bound")) {
    bounds = bounds > 0 ? bounds - 1 : 0;
    isGround = bounds > 0;
  }
  if (collision.gameObject->GetComponent<::Ball>()) {
    isMoving = false;
    // A ball that rolls off the raft is not left riding it from afar (out of reach of the
    // fall-out zone).
    const GameObject* root = perent.Get();
    // Only a ball that is still this platform's child is released; one that has since been given
    // another parent keeps it.
    if (root && collision.transform->parent() == root->transform()) MakeBallParent::Release(collision.transform);
  }
}

void DriverPerent::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Bound")) return;
  ++bounds;
  isGround = true;
}

void DriverPerent::OnTriggerExit2D(Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Bound")) return;
  bounds = bounds > 0 ? bounds - 1 : 0;
  isGround = bounds > 0;
}

/*
 * Drives a lift by setting its body's vertical velocity, and passes that velocity on to its riders
 * at each physics step. `Head` is the one place that turns the lift: it sets `direction` and
 * `targetPoint` together and then calls `Move`. `FixedUpdate` compares the height with the two end
 * points, turns or stops the lift, and only then updates riders and parts. Collisions keep the
 * rider list up to date, and the trigger can send a descending lift back up.
 */
#include "mechanisms/Elevator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "mechanisms/ElevatorPassenger.h"

RQ_REGISTER_COMPONENT(Elevator)

namespace {
// Riders a lift can hold without allocating while the level runs.
constexpr size_t kRiderCapacity = 8;
}  // namespace

// An upward normal, as the lift gets it, means the other object is below. A contact without points
// or with a level normal counts as TOP.
Elevator::CollisionDirection Elevator::CollisionAt(const Collision2D& collision) {
  if (collision.contactCount > 0 && collision.GetContact(0).normal.y > 0.f) return CollisionDirection::BOTTOM;
  return CollisionDirection::TOP;
}

void Elevator::Start() {
  listMoveObstacle.reserve(kRiderCapacity);
  listDistanceY.clear();
  const float y = transform()->position().y;
  // A missing part still gets an entry of 0, because `FixedUpdate` pairs parts and distances by
  // index.
  for (const Ref<Transform>& part : moveSprites) {
    const Transform* t = part.Get();
    listDistanceY.push_back(t ? std::fabs(t->position().y - y) : 0.f);
  }
  // `Move` does not choose a target, so the automatic lift needs it set here; otherwise `Heading`
  // would not match at the end point.
  targetPoint = direction == MovePlatformDirection::END ? topPoint : bottomPoint;
  if (autoMove) {
    Move();
  } else if (direction == MovePlatformDirection::END) {
    MoveToEnd();
  } else {
    MoveToStart();
  }
}

void Elevator::Move() {
  PlaySound();
  if (Rigidbody2D* body = Body()) body->SetVelocity({0.f, speed * Sign(direction)});
}

void Elevator::StopRiders() {
  for (const Ref<ElevatorPassenger>& ref : listMoveObstacle)
    if (ElevatorPassenger* rider = ref.Get()) rider->StopByVelocity();
}

// Riders are halted along with the lift so that none keeps the old speed through the turn. Both
// `direction` and `targetPoint` must change, as `Heading` tests the two together.
void Elevator::Head(MovePlatformDirection d) {
  StopRiders();
  if (Rigidbody2D* body = Body()) body->SetVelocity(Vector2::zero());
  direction = d;
  targetPoint = d == MovePlatformDirection::END ? topPoint : bottomPoint;
  Move();
}

void Elevator::MoveToEnd() { Head(MovePlatformDirection::END); }
void Elevator::MoveToStart() { Head(MovePlatformDirection::START); }

void Elevator::FixedUpdate() {
  Rigidbody2D* body = Body();
  if (!body) return;
  const float y = transform()->position().y;
  const Transform* top = topPoint.Get();
  const Transform* bottom = bottomPoint.Get();
  // Testing the heading as well as the height keeps a lift that has just turned, and is still at
  // or past the end point, from turning again at the next step.
  const bool atTop = top && Heading(MovePlatformDirection::END, topPoint) && y >= top->position().y;
  const bool atBottom = bottom && Heading(MovePlatformDirection::START, bottomPoint) && y <= bottom->position().y;
  if (autoMove) {
    if (atTop) {
      MoveToStart();
    } else if (atBottom) {
      MoveToEnd();
    }
  } else if ((atTop || atBottom) && body->velocity() != Vector2::zero()) {
    StopSound();
    body->SetVelocity(Vector2::zero());
  }

  // Read after the turn or stop above, so riders and parts follow the new speed. A rider whose
  // `dependVelocity` is off has let go and is skipped, though it may still be listed.
  const float vy = body->velocity().y;
  for (const Ref<ElevatorPassenger>& ref : listMoveObstacle)
    if (ElevatorPassenger* rider = ref.Get(); rider && rider->dependVelocity) rider->SetVelocity(vy);
  // Parts are set where the lift will be after this step, so they never lag a step behind.
  const float nextY = y + vy * Time::fixedDeltaTime();
  // With the lift at 3, a speed of 2, a step of 0.02 and a distance of 1.5, the part goes to 3.04
  // + 1.5 = 4.54.
  for (size_t i = 0; i < moveSprites.size() && i < listDistanceY.size(); ++i)
    if (Transform* part = moveSprites[i].Get()) {
      const Vector3 p = part->position();
      part->SetPosition({p.x, nextY + listDistanceY[i], p.z});
    }
}

void Elevator::OnCollisionEnter2D(const Collision2D& collision) {
  if (CollisionAt(collision) == CollisionDirection::BOTTOM || !collision.gameObject) return;
  ElevatorPassenger* rider = collision.gameObject->GetComponent<ElevatorPassenger>();
  if (!rider) return;
  // Landing again takes hold of a rider that had let go through `ReturnVelocity`.
  rider->dependVelocity = true;
  listMoveObstacle.emplace_back(rider);
}

void Elevator::OnCollisionExit2D(const Collision2D& collision) {
  if (!collision.gameObject) {
    // The rider is gone: drop every reference that reads empty now.
    std::erase_if(listMoveObstacle, [](const Ref<ElevatorPassenger>& r) { return !r.Get(); });
    return;
  }
  ElevatorPassenger* rider = collision.gameObject->GetComponent<ElevatorPassenger>();
  if (!rider) return;
  auto it = std::find_if(listMoveObstacle.begin(), listMoveObstacle.end(),
                         [rider](const Ref<ElevatorPassenger>& r) { return r.Get() == rider; });
  if (it != listMoveObstacle.end()) listMoveObstacle.erase(it);
}

void Elevator::OnTriggerEnter2D(Collider2D* other) {
  // Only a descending lift reacts, and other triggers do not count as obstacles.
  if (!other || other->isTrigger() || direction != MovePlatformDirection::START) return;
  const GameObject* object = other->gameObject();
  for (const Ref<GameObject>& ignored : withow)
    if (ignored.Get() == object) return;
  direction = MovePlatformDirection::END;
  MoveToEnd();
}

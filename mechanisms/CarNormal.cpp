#include "mechanisms/CarNormal.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "mechanisms/MoveVelocity.h"

RQ_REGISTER_COMPONENT(CarNormal)

void CarNormal::Awake() {
  if (!moveVelocity) moveVelocity = GetComponent<MoveVelocity>();
}

void CarNormal::Start() {
  const MoveVelocity* mover = moveVelocity.Get();
  if (const Rigidbody2D* rb = mover ? mover->Rigi2D() : nullptr) home.Record(rb->transform());
  reLife = EventDispatcher::Connect(EventCallback<EventStruct::ReLife>(this, &CarNormal::BackHome));
}

void CarNormal::OnDestroy() { reLife.Reset(); }

void CarNormal::BackHome(const EventStruct::ReLife&) {
  if (MoveVelocity* mover = moveVelocity.Get()) mover->Stop();
  home.Return();
}

void CarNormal::OnOff(bool On) {
  MoveVelocity* mover = moveVelocity.Get();
  if (!mover) return;
  if (On) mover->MoveForward();
  else if (CanMoveBack) mover->MoveBack();
  else mover->Stop();
}

void CarNormal::FixedUpdate() {
  MoveVelocity* mover = moveVelocity.Get();
  Rigidbody2D* rb = mover ? mover->Rigi2D() : nullptr;
  if (!rb) return;
  // Sensed from the way it is driven when driven (the body may not have taken the
  // velocity yet this step), else from how it coasts.
  const Vector2 v = mover->Move ? mover->CurDirection() * mover->speed : rb->velocity();
  const bool blocked = v.x != 0.f && Blocked(v.x > 0.f);
  mover->SetSlowFactor(blocked ? kSlowFactor : 1.f);
  if (!blocked) return;
  // Absolute while driven, so that it does not matter which of the two steps first.
  if (mover->Move) rb->SetVelocity(mover->DriveVelocity());
  else rb->SetVelocity({v.x * kSlowFactor, v.y});
}

bool CarNormal::Blocked(bool toRight) const {
  const MoveVelocity* mover = moveVelocity.Get();
  const Rigidbody2D* rb = mover ? mover->Rigi2D() : nullptr;
  const GameObject* point = (toRight ? right : left).Get();
  if (!point) return false;
  const Vector2 dir = toRight ? Vector2{1.f, 0.f} : Vector2{-1.f, 0.f};
  std::array<RaycastHit2D, 8> hits{};
  // Only solid things are in the way: trigger zones (coins, flags, the ball's hearing range)
  // are driven through.
  const int n = Physics2D::RaycastNonAlloc(point->transform()->position().xy(), dir, hits, kSenseDistance, layer,
                                           QueryTriggers::Ignore);
  for (int i = 0; i < n; ++i) {
    const Collider2D* hit = hits[static_cast<size_t>(i)].collider;
    // The car's own body and whatever rides it are not in its way.
    if (!hit || hit->attachedRigidbody() == rb || hit->transform()->IsChildOf(transform())) continue;
    return true;
  }
  return false;
}

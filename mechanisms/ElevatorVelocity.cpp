/*
 * Runs the lift as one endless coroutine that switches the body between kinematic and dynamic.
 * With the default values a full round takes 2 + 2 + 2 + 2 = 8 seconds.
 */
#include "mechanisms/ElevatorVelocity.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "mechanisms/MoveVelocity.h"

RQ_REGISTER_COMPONENT(ElevatorVelocity)

void ElevatorVelocity::Start() {
  if (!moveVelocity) moveVelocity = GetComponent<MoveVelocity>();
  StartCoroutine(Cycle());
}

void ElevatorVelocity::HoldCargo() {
  for (const Ref<Rigidbody2D>& body : lstRg2D)
    if (Rigidbody2D* rb = body.Get()) rb->SetVelocity(Vector2{});
}

Routine ElevatorVelocity::Cycle() {
  for (;;) {
    MoveVelocity* mover = moveVelocity.Get();
    if (!mover) co_return;
    // Kinematic before the rest, so gravity does not pull the lift down while it waits or climbs.
    if (Rigidbody2D* rb = mover->Rigi2D()) rb->SetBodyType(RigidbodyType2D::Kinematic);
    HoldCargo();
    co_await WaitRealtime(kRestSeconds);
    // The mover is looked up again after each wait, as it may have gone meanwhile.
    if (MoveVelocity* m = moveVelocity.Get()) m->MoveForward();
    co_await WaitRealtime(time);
    if (MoveVelocity* m = moveVelocity.Get()) m->Stop();
    HoldCargo();
    co_await WaitRealtime(kRestSeconds);
    if (MoveVelocity* m = moveVelocity.Get())
      if (Rigidbody2D* rb = m->Rigi2D()) rb->SetBodyType(RigidbodyType2D::Dynamic);
    co_await WaitRealtime(timeDrop);
  }
}

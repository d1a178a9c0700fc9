/*
 * Applies a lift's vertical speed to a group of bodies, and gives the ball's movement code a
 * callback that ends the hold.
 */
#include "mechanisms/ElevatorPassenger.h"

#include "ball/BallMove.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

RQ_REGISTER_COMPONENT(ElevatorPassenger)

void ElevatorPassenger::Awake() {
  if (listRB.empty())
    if (Rigidbody2D* own = GetComponent<Rigidbody2D>()) listRB.emplace_back(own);
  if (BallMove* move = GetComponent<BallMove>()) {
    // The callback holds a reference rather than `this`, so it does nothing once the passenger is
    // gone.
    Ref<ElevatorPassenger> self(this);
    move->releaseMoveObstacle = [self] {
      if (ElevatorPassenger* p = self.Get()) p->ReturnVelocity();
    };
  }
}

void ElevatorPassenger::StopByVelocity() {
  for (const Ref<Rigidbody2D>& ref : listRB)
    if (Rigidbody2D* body = ref.Get()) body->SetVelocity(Vector2::zero());
}

void ElevatorPassenger::SetVelocity(float y) {
  dependVelocity = true;
  // Horizontal speed is kept, so a rider can still move across the lift.
  for (const Ref<Rigidbody2D>& ref : listRB)
    if (Rigidbody2D* body = ref.Get()) body->SetVelocity({body->velocity().x, y});
}

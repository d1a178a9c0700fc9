/*
 * Keeps a platform moving by chaining tweens: Moving glides to pointTarget, and its completion
 * flips the target and calls Moving again. A hit from below either flips early or switches off the
 * lift.
 */
#include "mechanisms/AutoMove.h"

#include "ball/SupportAngle.h"
#include "core/Extentions.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tween.h"
#include "mechanisms/ElevatorCS.h"

RQ_REGISTER_COMPONENT(AutoMove)

void AutoMove::Awake() {
  pointStart = transform()->position();
  // Until Start reads the end point, and for good without one, the target is the starting place.
  pointTarget = pointStart;
}

void AutoMove::Start() {
  elevatorCS = GetComponent<ElevatorCS>();
  if (endPoint) pointTarget = EndPosition();
  if (MoveStart) Moving();
}

Vector3 AutoMove::EndPosition() const {
  const GameObject* end = endPoint.Get();
  return end ? end->transform()->position() : pointStart;
}

void AutoMove::Moving() {
  Extentions::KillTween(tween);
  const Vector3 from = transform()->position();
  const float distance = Vector2::Distance(from.xy(), pointTarget.xy());
  // Measured from the current place, so a glide turned back midway keeps its average speed: 6
  // units at speed 2 take 3 seconds, the last 2 units take 1.
  const float seconds = speed > 0.f ? distance / speed : 0.f;
  tween = Tween::Move(transform(), {pointTarget.x, pointTarget.y, from.z}, seconds)
              .SetEase(easeType)
              .OnComplete([this] {
                FlipTarget();
                Moving();
              });
}

void AutoMove::FlipTarget() {
  const Vector3 end = EndPosition();
  // An end point that has moved since no longer equals the stored target, so the platform heads
  // for its new place first.
  pointTarget = pointTarget == end ? pointStart : end;
}

void AutoMove::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.transform) return;
  float topBottom = 45.f, leftRight = 45.f;
  if (const SupportAngle* angle = spAngle.Get()) {
    topBottom = angle->AngleTopBotton();
    leftRight = angle->AngleLeftRight();
  }
  const Direct side = Extentions::GetDirectionCollider(transform()->position(), collision.transform->position(),
                                                       topBottom, leftRight);
  if (side != Direct::Bottom) return;
  ElevatorCS* lift = elevatorCS.Get();
  if (useSwitch || !lift) {
    // The flip must come first, because Moving reads pointTarget when it builds the tween.
    FlipTarget();
    Moving();
  } else {
    lift->OnOff(false);
  }
}

void AutoMove::OnDisable() { Extentions::KillTween(tween); }
void AutoMove::OnDestroy() { Extentions::KillTween(tween); }

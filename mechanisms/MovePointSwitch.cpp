/*
 * Slides a part by a tween in local space; status holds the last accepted command, so a repeated
 * one starts no new slide.
 */
#include "mechanisms/MovePointSwitch.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(MovePointSwitch)

void MovePointSwitch::OnDisable() {
  tween.Kill();
  audioRecycle.Stop();
}

void MovePointSwitch::Slide(Vector3 to) {
  Transform* part = movedPart.Get();
  const Vector3 from = part->localPosition();
  const float distance = std::hypot(to.x - from.x, to.y - from.y);
  // A part 3 across and 4 up from its goal at speed 2 takes 2.5 s; a speed of zero or less gives
  // no duration.
  const float seconds = speed > 0.f ? distance / speed : 0.f;
  tween = Tween::LocalMove(part, to, seconds).SetEase(Ease::Linear);
  audioRecycle.Play(soundMove);
}

void MovePointSwitch::OnOff(bool On) {
  tween.Kill();
  if (!movedPart.Get()) return;
  if (On && !status) {
    const Transform* end = endPoint.Get();
    if (!end) return;
    status = true;
    Slide(end->localPosition());
  } else if (!On && MoveBack && status) {
    status = false;
    // Back means local zero, the origin of the part's parent.
    Slide(Vector3::zero());
  }
}

/*
 * Tweens a target between its height at Start and one unit below.
 */
#include "mechanisms/MoveObject.h"

#include "core/Extentions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(MoveObject)

void MoveObject::Start() {
  if (GameObject* target = ob.Get()) dirY = target->transform()->position().y;
}

void MoveObject::Switch(bool u) {
  GameObject* target = ob.Get();
  if (!target) return;
  Extentions::KillTween(tween);
  const Vector3 p = target->transform()->position();
  // Heights are absolute, so repeated commands do not add up: from a start at 5, lowering twice
  // still ends at 4.
  tween = Tween::Move(target->transform(), {p.x, u ? dirY : dirY - 1.f, p.z}, kMoveSeconds);
}

void MoveObject::OnDestroy() { Extentions::KillTween(tween); }

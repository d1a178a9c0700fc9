/*
 * Scales speed by the fixed step length, so the pace does not depend on the step rate; a negative
 * speed reverses the direction.
 */
#include "mechanisms/AutoMovePosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

RQ_REGISTER_COMPONENT(AutoMovePosition)

void AutoMovePosition::FixedUpdate() {
  if (!Move) return;
  const float step = speed * Time::fixedDeltaTime();
  Vector3 p = transform()->position();
  if (AxistY) p.y += step;
  else p.x += step;
  transform()->SetPosition(p);
}

#include "mechanisms/AutoRotation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

RQ_REGISTER_COMPONENT(AutoRotation)

void AutoRotation::FixedUpdate() {
  if (!CanRotate) return;
  Vector3 e = transform()->localEulerAngles();
  e.z += angle * Time::fixedDeltaTime();
  // Kept within one turn so that a rotator running all level long does not lose precision.
  if (e.z >= 360.f || e.z <= -360.f) e.z = std::fmod(e.z, 360.f);
  transform()->SetLocalEulerAngles(e);
}

#include "ball/SupportAngle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"

void SupportAngle::Awake() {
  if (!col2D) col2D = GetComponent<Collider2D>();
}

float SupportAngle::AngleTopBotton() const {
  const auto* box = dynamic_cast<const BoxCollider2D*>(col2D.Get());
  if (!box) return 45.f;
  // The box as it stands in the world: a stretched box has a flatter or steeper diagonal
  // than its unscaled size says.
  const Vector3 scale = box->transform()->lossyScale();
  const float w = box->size().x * std::fabs(scale.x);
  const float h = box->size().y * std::fabs(scale.y);
  return std::atan2(w, h) * Mathf::Rad2Deg;
}

RQ_REGISTER_COMPONENT(SupportAngle)

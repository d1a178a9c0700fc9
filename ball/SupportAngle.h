#pragma once
// The angle limits that classify a contact by the face of a box it lies on: the diagonal of
// the box splits its top and bottom faces from its sides. Other shapes get 45 and 45.
#include "engine/content/ComponentType.h"

class Collider2D;

class SupportAngle : public Component {
  RQ_COMPONENT(SupportAngle)
 public:
  Ref<Collider2D> col2D;  // default: the collider on the same object

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("col2D", &SupportAngle::col2D);
  }

  // Degrees between the vertical and the box's diagonal: the top/bottom limit.
  float AngleTopBotton() const;
  // The left/right limit: 90 minus AngleTopBotton.
  float AngleLeftRight() const { return 90.f - AngleTopBotton(); }

  void Awake() override;
};

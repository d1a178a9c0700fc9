#pragma once
// An obstacle (a box, a crate stack) that a carrier picks up when it lands on the carrier, so
// that it rides along. A composite obstacle is carried whole: the parent goes when it is an
// obstacle too.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class MoveObstacle : public Component {
  RQ_COMPONENT(MoveObstacle)

 public:
  template <class F>
  static void DeclareFields(F& f) {}

  // This object, or its parent when the parent is an obstacle too.
  GameObject* CarriedObject() const;

  void OnCollisionEnter2D(const Collision2D& collision) override;
};

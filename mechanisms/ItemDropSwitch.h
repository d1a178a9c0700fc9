#pragma once
// An item held in the air until a switch lets it drop (a crate over a gap, a block onto a
// plate). It is static until switched on, then falls. Its box starts as a trigger, so that
// a ball inside it is not pushed out, and turns solid once the ball has left it.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "mechanisms/IOnOffSwitch.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

class ItemDropSwitch : public Component, public IOnOffSwitch {
  RQ_COMPONENT(ItemDropSwitch)

 public:
  // Its own body and first box when left empty.
  Ref<Rigidbody2D> rg2d;
  Ref<BoxCollider2D> boxCollider;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("rg2d", &ItemDropSwitch::rg2d);
    f.Add("boxCollider", &ItemDropSwitch::boxCollider);
  }

  void Awake() override;
  void OnOff(bool On) override;
  void OnTriggerExit2D(Collider2D* other) override;
};

#pragma once
// Puts its object back as it was when the level started whenever the ball is revived at a
// checkpoint: position, rotation, the kind of its body, and active. Objects switched off
// during play (broken, fallen, collected) come back; objects still in play are moved back
// only with ResetWhenActive.
#include "core/EventStruct.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "core/EventDispatcher.h"

class ListenToReLife : public Component {
  RQ_COMPONENT(ListenToReLife)

 public:
  bool ResetWhenActive = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("ResetWhenActive", &ListenToReLife::ResetWhenActive);
  }

  // The starting state, recorded once when the object is created (world units, degrees).
  Vector3 RootPosition() const { return root_Position; }
  Vector3 RootRotation() const { return root_Rotation; }

  void SetUpReLife(const EventStruct::ReLife& record);

  void Awake() override;
  void OnDestroy() override;

 private:
  Vector3 root_Position;
  Vector3 root_Rotation;
  Ref<Rigidbody2D> rg2D;
  RigidbodyType2D root_BodyType = RigidbodyType2D::Dynamic;
  EventConnection reLife;
};

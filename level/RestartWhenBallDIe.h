#pragma once
// Turns its object back upright and active whenever the ball is revived at a checkpoint;
// its position and body are left alone. Objects still in play are turned back only with
// ResetWhenActive.
#include "core/EventStruct.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "core/EventDispatcher.h"

class RestartWhenBallDIe : public Component {
  RQ_COMPONENT(RestartWhenBallDIe)

 public:
  bool ResetWhenActive = false;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("ResetWhenActive", &RestartWhenBallDIe::ResetWhenActive);
  }

  Vector3 RootRotation() const { return root_Rotation; }

  void SetUpReLife(const EventStruct::ReLife& record);

  void Awake() override;
  void OnDestroy() override;

 private:
  Vector3 root_Rotation;
  EventConnection reLife;
};

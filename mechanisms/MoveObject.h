#pragma once
// Raises or lowers a target object by one unit in 0.4 s (a gate bar, a flap) on command.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class MoveObject : public Component {
  RQ_COMPONENT(MoveObject)

 public:
  static constexpr float kMoveSeconds = 0.4f;

  Ref<GameObject> ob;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("ob", &MoveObject::ob);
  }

  // Up (its starting height) when `u`, else one unit below it.
  void Switch(bool u);

  void Start() override;
  void OnDestroy() override;

 private:
  float dirY = 0.f;
  TweenHandle tween;
};

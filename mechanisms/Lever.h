#pragma once
// A swinging lever between two stops: when it strikes the stop tagged "HoldLeft" its target
// slides out by `dir`, when it strikes the one tagged "HoldRight" the target slides back to
// where it started.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class Lever : public Component {
  RQ_COMPONENT(Lever)

 public:
  static constexpr float kSlideSeconds = 0.4f;

  bool onRight = false;
  Ref<Transform> ob;
  // World displacement of the target when thrown.
  Vector3 dir;
  // The target's position at start.
  Vector3 oldDir;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("onRight", &Lever::onRight);
    f.Add("ob", &Lever::ob);
    f.Add("dir", &Lever::dir);
  }

  void Start() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  TweenHandle tween;
};

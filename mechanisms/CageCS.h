#pragma once
// A cage that breaks: the first solid touch (the ball, a falling block...) makes it go
// kBreakSeconds (real time) later. Keep its body static, or it breaks on the ground it
// stands on.
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class CageCS : public Component {
  RQ_COMPONENT(CageCS)

 public:
  static constexpr float kBreakSeconds = 0.5f;

  template <class F>
  static void DeclareFields(F& f) {}

  bool IsBreaking() const { return breaking; }

  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  TweenHandle tween;
  bool breaking = false;
};

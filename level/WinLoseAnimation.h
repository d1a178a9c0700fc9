#pragma once
// The result screen's banner: the win or the lose animation plays its opening once and
// then loops.
#include "engine/anim/SkeletonRenderer.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class WinLoseAnimation : public Component {
  RQ_COMPONENT(WinLoseAnimation)

 public:
  // Game-time seconds from the opening to the loop.
  static constexpr float kLoopDelay = 0.5f;

  Ref<SkeletonRenderer> win;
  Ref<SkeletonRenderer> lose;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("win", &WinLoseAnimation::win);
    f.Add("lose", &WinLoseAnimation::lose);
  }

  // true: the win banner.
  void ShowResult(bool result);

  void OnDisable() override;

 private:
  TweenHandle tween;
};

/*
 * Plays a banner's opening, then uses one delayed call to switch that banner to its loop.
 */
#include "level/WinLoseAnimation.h"

#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(WinLoseAnimation)

void WinLoseAnimation::ShowResult(bool result) {
  SkeletonRenderer* banner = result ? win.Get() : lose.Get();
  if (!banner) return;
  banner->startingAnimation = "Start";
  banner->startingLoop = false;
  banner->Initialize(true);
  // A switch still pending from an earlier call could otherwise cut this opening short.
  tween.Kill();
  // Held as a Ref so that the delayed call does nothing if the banner is gone by then.
  Ref<SkeletonRenderer> ref(banner);
  tween = Tween::DelayedCall(kLoopDelay, [ref] {
            if (SkeletonRenderer* b = ref.Get()) {
              b->startingAnimation = "Loop";
              b->startingLoop = true;
              b->Initialize(true);
            }
          }).SetLink(this);
}

void WinLoseAnimation::OnDisable() { tween.Kill(); }

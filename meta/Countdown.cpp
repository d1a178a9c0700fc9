/*
 * Empties an image's fill with a linear tween and returns the tween, so the caller can stop it
 * before done runs.
 */
#include "meta/Countdown.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

TweenHandle RunCountdown(Image* ring, float seconds, Object* owner, std::function<void()> done) {
  if (ring) ring->SetFillAmount(1.f);
  Ref<Image> ringRef(ring);
  // Without a ring the time still runs and done is still called.
  return Tween::Float(1.f, 0.f, seconds,
                      [ringRef](float v) {
                        if (Image* r = ringRef.Get()) r->SetFillAmount(v);
                      })
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .SetLink(owner)
      .OnComplete(std::move(done));
}

/*
 * Drives a page's alpha and, optionally, its box's scale from the enable callbacks. OnEnable
 * zeroes them and starts FadeIn; FadeOut runs them back and then deactivates the page. Both
 * directions share the same two tween handles, so each stops the running pair before starting its
 * own.
 */
#include "core/FadeInAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(FadeInAnim)

void FadeInAnim::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
}

void FadeInAnim::OnEnable() {
  if (useScaleAnim && scaleObject) {
    // Read on the first enable only: a finished FadeOut leaves the box at scale zero, and reading
    // that would make zero the size to grow to.
    if (!haveSetRootScale) {
      rootScale = scaleObject->localScale();
      haveSetRootScale = true;
    }
    scaleObject->SetLocalScale(Vector3::zero());
  }
  if (canvasGroup) canvasGroup->alpha = 0.f;
  FadeIn();
}

void FadeInAnim::OnDisable() { StopTweens(); }

void FadeInAnim::StopTweens() {
  // A fade-out still running would hide the page right after it was opened again.
  fadeTween.Kill();
  scaleTween.Kill();
}

void FadeInAnim::FadeIn() {
  StopTweens();
  // The callback holds this copy and resolves it on every step, so a group that has gone mid-fade
  // is skipped.
  Ref<CanvasGroup> group = canvasGroup;
  if (group) {
    fadeTween = Tween::Float(0.f, 1.f, doAnimTime,
                             [group](float a) {
                               if (CanvasGroup* g = group.Get()) g->alpha = a;
                             })
                    .SetEase(Ease::Linear)
                    .SetUpdate(true)
                    .SetLink(this);
  }
  if (useScaleAnim && scaleObject)
    scaleTween = Tween::Scale(scaleObject.Get(), rootScale, doAnimTime).SetUpdate(true).SetLink(this);
}

void FadeInAnim::FadeOut() {
  StopTweens();
  Ref<CanvasGroup> group = canvasGroup;
  Ref<GameObject> self(gameObject());
  auto hide = [self] {
    if (GameObject* page = self.Get()) page->SetActive(false);
  };
  if (group) {
    fadeTween = Tween::Float(1.f, 0.f, doAnimTime,
                             [group](float a) {
                               if (CanvasGroup* g = group.Get()) g->alpha = a;
                             })
                    .SetEase(Ease::Linear)
                    .SetUpdate(true)
                    .SetLink(this)
                    .OnComplete(hide);
  } else {
    // With no group to fade, a plain delay of the same length still hides the page, leaving the
    // box time to shrink.
    fadeTween = Tween::DelayedCall(doAnimTime, hide, /*realTime=*/true).SetLink(this);
  }
  if (useScaleAnim && scaleObject)
    scaleTween = Tween::Scale(scaleObject.Get(), Vector3::zero(), doAnimTime).SetUpdate(true).SetLink(this);
}

/*
 * Starts animations through the skeleton's animation state and keeps whatever should follow them
 * as a tween. The callback form of SetAnim and FlashAnim share the one `tween` handle, so each
 * kills what the other left there before storing its own. Disabling the component kills it as
 * well.
 */
#include "core/AnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

RQ_REGISTER_COMPONENT(AnimationController)

void AnimationController::Awake() {
  if (!skeleton) skeleton = GetComponentInChildren<SkeletonRenderer>(true);
}

void AnimationController::OnDisable() { tween.Kill(); }

void AnimationController::TurnOn(bool On) {
  if (SkeletonRenderer* view = skeleton.Get())
    if (GameObject* object = view->SkeletonObject()) object->SetActive(On);
}

AnimationState* AnimationController::State() {
  SkeletonRenderer* view = skeleton.Get();
  if (!view) return nullptr;
  // The skeleton may not have woken yet when its owner asks for a first animation.
  if (!view->GetAnimationState()) view->Initialize(false);
  return view->GetAnimationState();
}

float AnimationController::SetAnim(int trackIndex, const std::string& animName, bool loop) {
  if (animName.empty()) return 0.f;
  AnimationState* state = State();
  if (!state) return 0.f;
  // Only looping requests are checked here: a one-shot request goes on to SetAnimation even when
  // the same animation is already playing.
  if (loop) {
    const TrackEntry* base = state->GetCurrent(0);
    const SkeletonData::Animation* wanted = state->Data().FindAnimation(animName);
    if (base && wanted && base->Animation() == wanted) return 0.f;
  }
  const auto entry = state->SetAnimation(trackIndex, animName, loop);
  return entry ? entry->Duration() : 0.f;
}

void AnimationController::SetAnim(int trackIndex, const std::string& animName, bool loop, Callback callback) {
  if (animName.empty()) return;
  const float duration = SetAnim(trackIndex, animName, loop);
  // This comes after the return for an empty name, so such a request leaves a pending completion
  // in place.
  tween.Kill();
  tween = Tween::DelayedCall(
              duration,
              [callback] {
                if (callback) callback();
              },
              /*realTime=*/true)
              .SetLink(this);
}

void AnimationController::FlashAnim(int loop, Callback callback) {
  tween.Kill();
  SkeletonRenderer* view = skeleton.Get();
  if (!view) {
    if (callback) callback();
    return;
  }
  // The lambdas hold a Ref instead of `view`, because the skeleton may be gone by the time a later
  // step runs.
  Ref<SkeletonRenderer> ref = skeleton;
  auto finish = [ref, callback] {
    if (SkeletonRenderer* v = ref.Get()) v->SetAlpha(1.f);
    if (callback) callback();
  };
  if (loop == 0) {
    // No swing asked for: straight to the end.
    finish();
    return;
  }
  // With `loop` = 3 and a starting opacity of 1, the swings go to 0.5, back to 1 and to 0.5 again,
  // 0.6 s in all. An odd count ends at the low value, which is why `finish` sets 1 itself.
  tween = Tween::To([ref] { return ref ? ref->Alpha() : 1.f; },
                    [ref](float a) {
                      if (SkeletonRenderer* v = ref.Get()) v->SetAlpha(a);
                    },
                    kFlashAlpha, kFlashSwingSeconds)
              .SetLoops(loop < 0 ? -1 : loop, LoopType::Yoyo)
              .SetUpdate(true)
              .SetLink(this)
              .OnComplete(finish);
}

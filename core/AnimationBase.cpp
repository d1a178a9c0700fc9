/*
 * The parameter and skin calls run Bind before they touch a component, so they also work before
 * Awake, and a call whose component is missing does nothing.
 */
#include "core/AnimationBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

RQ_REGISTER_COMPONENT(AnimationBase)

void AnimationBase::Awake() { Bind(); }

// Only an empty reference is looked up, so a component once found is kept and a missing one is
// searched for again at the next call.
void AnimationBase::Bind() {
  if (!_animator) _animator = GetComponent<Animator>();
  if (!skeleton) skeleton = GetComponent<SkeletonRenderer>();
}

Animator* AnimationBase::AnimatorOrReport() {
  Bind();
  if (!_animator && !reported) {
    reported = true;
    Log::ErrorF("AnimationBase {}: no Animator on the object", transform()->Path());
  }
  return _animator.Get();
}

void AnimationBase::SetBool(const std::string& boolName, bool value) {
  if (Animator* animator = AnimatorOrReport()) animator->SetBool(boolName, value);
}

bool AnimationBase::GetBool(const std::string& boolName) {
  const Animator* animator = AnimatorOrReport();
  return animator && animator->GetBool(boolName);
}

void AnimationBase::SetTrigger(const std::string& triggerName) {
  if (Animator* animator = AnimatorOrReport()) animator->SetTrigger(triggerName);
}

void AnimationBase::LoadSkin(const std::string& skinName) {
  Bind();
  if (SkeletonRenderer* view = skeleton.Get()) view->SetSkin(skinName);
}

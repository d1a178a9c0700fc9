#pragma once
// Drives a skeleton through an animation state machine (the bosses whose attacks are
// states): the named parameters pass straight to the machine, and skins to the skeleton.
// Both are looked up on the same object (when it is created, or at first use).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"

class AnimationBase : public Component {
  RQ_COMPONENT(AnimationBase)

 public:
  void SetBool(const std::string& boolName, bool value);
  bool GetBool(const std::string& boolName);
  void SetTrigger(const std::string& triggerName);
  void LoadSkin(const std::string& skinName);

  Animator* GetAnimator() const { return _animator.Get(); }
  SkeletonRenderer* Skeleton() const { return skeleton.Get(); }

  void Awake() override;

 protected:
  Ref<Animator> _animator;
  Ref<SkeletonRenderer> skeleton;

 private:
  void Bind();
  Animator* AnimatorOrReport();
  bool reported = false;
};

#pragma once
// Plays the named animations of one skeleton (the ball, enemies, bosses, gates, guns):
// an animation on a track, optionally with a call once it has played through, a blink of
// the skeleton's opacity, and showing or hiding the skeleton.
//
// The controller holds at most one pending completion: a newer SetAnim with a callback or
// a FlashAnim cancels the older one, whose callback then never runs. SetAnim without a
// callback leaves a pending completion alone. Completions and flashes run on real time.
//
// Content: "skeleton": the object carrying the skeleton (default: this object or the first
// child that has one).
#include <functional>
#include <string>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/content/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class AnimationController : public Component {
  RQ_COMPONENT(AnimationController)

 public:
  using Callback = std::function<void()>;

  static constexpr float kFlashAlpha = 0.5f;
  static constexpr float kFlashSwingSeconds = 0.2f;

  Ref<SkeletonRenderer> skeleton;

  template <class F>
  static void DeclareFields(F& f) {
    f.Add("skeleton", &AnimationController::skeleton);
  }

  SkeletonRenderer* Skeleton() const { return skeleton.Get(); }

  void TurnOn(bool On);
  // Starts `animName` on the track and returns its duration in seconds; 0 when nothing
  // was started: an empty name, an unknown animation, or a looping request for what track 0
  // already plays (track 0 is compared whatever the track asked for, so a running loop is
  // never restarted).
  float SetAnim(int trackIndex, const std::string& animName, bool loop);
  // The same, then `callback` after one play-through (of real time); at the next update
  // when the request changed nothing. An empty name changes nothing and never calls back.
  void SetAnim(int trackIndex, const std::string& animName, bool loop, Callback callback);
  // Swings the skeleton's opacity between its current value and 0.5, 0.2 s per swing,
  // `loop` swings (-1: without end), then sets it to 1 and calls back.
  void FlashAnim(int loop, Callback callback);
  // The completion or flash still to come.
  bool HasPending() const { return tween.IsActive(); }

  void Awake() override;
  void OnDisable() override;

 protected:
  TweenHandle tween;

 private:
  AnimationState* State();
};

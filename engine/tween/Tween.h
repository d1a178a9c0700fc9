#pragma once
// Starting tweens, shakes, delayed calls and sequences. Every tween advances in the tween
// system's frame step: on game time by default (stops while the time scale is 0), on real
// time after SetUpdate(true). A tween reads its start value when it starts (after its
// delay), so the object may still move before then.
//
// Tweens on a transform or colour target are bound to it: when it is destroyed they are
// dropped without callbacks. Tweens driven by plain functions are bound to nothing unless
// SetLink is used, so a callback that captures `this` should be linked to its component.
// Deactivating an object does not stop its tweens; a component that owns one kills it in
// OnDisable.
#include <concepts>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/IColorTarget.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

class Transform;

enum class RotateMode {
  Fast,           // the shortest way round (0 -> 270 turns -90)
  FastBeyond360,  // the full way the numbers say (0 -> 720 turns twice)
};

using ColorGetter = std::function<Color()>;
using ColorSetter = std::function<void(Color)>;

// A component that carries its tint as a plain `Color color` field.
template <class T>
concept ColorFieldTarget = std::derived_from<T, Object> && !std::derived_from<T, IColorTarget> &&
                           requires(T& t) {
                             { t.color } -> std::same_as<Color&>;
                           };

class Tween {
 public:
  // Moves in world space; the X/Y forms leave the other axes free for other movers.
  static TweenHandle Move(Transform* target, Vector3 to, float duration);
  static TweenHandle MoveX(Transform* target, float to, float duration);
  static TweenHandle MoveY(Transform* target, float to, float duration);
  // Moves relative to the parent.
  static TweenHandle LocalMove(Transform* target, Vector3 to, float duration);
  static TweenHandle LocalMoveX(Transform* target, float to, float duration);
  static TweenHandle LocalMoveY(Transform* target, float to, float duration);
  // Euler angles in degrees (world / local).
  static TweenHandle Rotate(Transform* target, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
  static TweenHandle LocalRotate(Transform* target, Vector3 toEuler, float duration,
                                 RotateMode mode = RotateMode::Fast);
  // Local scale.
  static TweenHandle Scale(Transform* target, Vector3 to, float duration);
  static TweenHandle Scale(Transform* target, float to, float duration);

  static TweenHandle Color(IColorTarget* target, ::Color to, float duration);
  // Alpha only; the colour channels stay free for other tweens.
  static TweenHandle Fade(IColorTarget* target, float alpha, float duration);
  static TweenHandle Color(ColorGetter getter, ColorSetter setter, ::Color to, float duration);
  static TweenHandle Fade(ColorGetter getter, ColorSetter setter, float alpha, float duration);
  template <ColorFieldTarget T>
  static TweenHandle Color(T* target, ::Color to, float duration);
  template <ColorFieldTarget T>
  static TweenHandle Fade(T* target, float alpha, float duration);

  // Plain values handed to `onValue` on every step.
  static TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue);
  // Rounded to the nearest whole number (counters on the screen).
  static TweenHandle Int(int from, int to, float duration, std::function<void(int)> onValue);
  // From whatever `getter` reads at the start to `to`.
  static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);

  // Shakes the local position or scale around where it was at the start and ends there.
  // `strength` per axis; `vibrato` shakes per second; `randomness` (0..180 degrees) how far
  // each shake may turn away from straight back; `fadeOut` calms it down towards the end.
  static TweenHandle ShakePosition(Transform* target, float duration, Vector3 strength, int vibrato = 10,
                                   float randomness = 90.f, bool fadeOut = true);
  static TweenHandle ShakePosition(Transform* target, float duration, float strength = 1.f, int vibrato = 10,
                                   float randomness = 90.f, bool fadeOut = true);
  static TweenHandle ShakeScale(Transform* target, float duration, Vector3 strength, int vibrato = 10,
                                float randomness = 90.f, bool fadeOut = true);
  static TweenHandle ShakeScale(Transform* target, float duration, float strength = 1.f, int vibrato = 10,
                                float randomness = 90.f, bool fadeOut = true);

  // Calls `callback` after `seconds` of game time (or of real time with `realTime`).
  static TweenHandle DelayedCall(float seconds, std::function<void()> callback, bool realTime = false);

  static SequenceHandle Sequence();

  // Kills every tween on `target` (a transform, its game object, a colour target, or the
  // object a tween was linked to). Steps inside a sequence go only with their sequence.
  // Returns how many were killed.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  // Tweens, delayed calls and sequences alive (steps inside sequences included).
  static int ActiveCount();
};

template <ColorFieldTarget T>
TweenHandle Tween::Color(T* target, ::Color to, float duration) {
  if (!target) return Color(static_cast<IColorTarget*>(nullptr), to, duration);
  Ref<T> ref(target);
  return Color([ref] { return ref ? ref->color : ::Color{}; },
               [ref](::Color c) {
                 if (T* t = ref.Get()) t->color = c;
               },
               to, duration)
      .SetLink(target);
}

template <ColorFieldTarget T>
TweenHandle Tween::Fade(T* target, float alpha, float duration) {
  if (!target) return Fade(static_cast<IColorTarget*>(nullptr), alpha, duration);
  Ref<T> ref(target);
  return Fade([ref] { return ref ? ref->color : ::Color{}; },
              [ref](::Color c) {
                if (T* t = ref.Get()) t->color = c;
              },
              alpha, duration)
      .SetLink(target);
}

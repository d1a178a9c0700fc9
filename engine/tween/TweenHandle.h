#pragma once
// A small value that names one running tween, delayed call or sequence. Copy it freely and
// keep it in a field; every operation on a handle whose tween has ended (finished, killed,
// or its object destroyed) does nothing, so Kill twice or Kill after the end is fine.
// The setters return the handle so a tween reads as one chain:
//   tween = Tween::Move(transform(), target, 1.f).SetEase(Ease::OutQuad).OnComplete([this] { ... });
#include <cstdint>
#include <functional>

#include "engine/tween/Easing.h"

class Object;

enum class LoopType {
  Restart,      // every loop starts again from the start value
  Yoyo,         // every other loop plays backwards
  Incremental,  // every loop carries on from where the last one ended
};

class TweenHandle {
 public:
  TweenHandle() = default;

  // The default ease is OutQuad (shakes and sequences run linearly).
  TweenHandle SetEase(Ease ease) const;
  // Back: how far it swings past the ends.
  TweenHandle SetEase(Ease ease, float overshoot) const;
  // Elastic: amplitude and period.
  TweenHandle SetEase(Ease ease, float amplitude, float period) const;
  // Number of plays (1 = once); -1 loops forever. A forever-looping tween never completes.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Seconds (on the tween's own clock) before it starts; the start value is read then.
  TweenHandle SetDelay(float seconds) const;
  // true: real time, independent of the time scale (keeps running while the game is paused).
  TweenHandle SetUpdate(bool independentOfTimeScale) const;
  // The target value is an offset from the start value.
  TweenHandle SetRelative(bool relative = true) const;
  // The tween dies with `owner` (a game object or a component): once it has been deleted
  // (at the end of the frame it was destroyed in) the tween is dropped without any
  // callback. Tweens on a transform or colour target are already bound to it.
  TweenHandle SetLink(Object* owner) const;

  // When the delay is over and the start value has been read.
  TweenHandle OnStart(std::function<void()> callback) const;
  // After every step that changed the value.
  TweenHandle OnUpdate(std::function<void()> callback) const;
  // At the end of every loop (the last one included).
  TweenHandle OnStepComplete(std::function<void()> callback) const;
  // Once, when the tween has played to its end or is completed by Kill(true).
  TweenHandle OnComplete(std::function<void()> callback) const;

  // Stops the tween. With `complete` it first jumps to the end value (the end of the current
  // loop when it loops forever) and runs its completion callback. Safe from inside the
  // tween's own callbacks.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }
  void Pause() const;
  void Play() const;

  // Alive: not finished, killed or dropped with its object.
  bool IsActive() const;
  // Alive and not paused (its delay counts as playing).
  bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }
  bool operator==(const TweenHandle& o) const { return serial == o.serial; }

 private:
  friend class TweenSystem;
  friend class SequenceHandle;
  TweenHandle(uint32_t slotIndex, uint64_t slotSerial) : index(slotIndex), serial(slotSerial) {}

  uint32_t index = 0;
  uint64_t serial = 0;  // never reused, so a stale handle cannot reach a newer tween
};

#pragma once
// A timeline of tweens, pauses and calls that plays as one tween. Build it completely before
// the next frame: once it has started it takes no more steps, and every tween put into it is
// driven by the sequence (its own clock, pause and forever-loop settings are not used; a
// tween that loops forever plays once). Set a tween's delay and loops before adding it.
// A sequence loops by restarting (Yoyo and Incremental read as Restart).
//   Tween::Sequence().Append(Tween::LocalMove(t, up, 0.5f)).AppendInterval(1.f)
//       .AppendCallback([this] { Open(); }).SetLoops(-1);
#include <functional>

#include "engine/tween/TweenHandle.h"

class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;

  // After everything added so far.
  SequenceHandle Append(TweenHandle tween) const;
  // At the same time as the last appended step.
  SequenceHandle Join(TweenHandle tween) const;
  // At `atSeconds` from the sequence start, alongside whatever plays then.
  SequenceHandle Insert(float atSeconds, TweenHandle tween) const;
  SequenceHandle AppendInterval(float seconds) const;
  SequenceHandle AppendCallback(std::function<void()> callback) const;
  SequenceHandle InsertCallback(float atSeconds, std::function<void()> callback) const;
  // Length of one play of the sequence so far, in seconds.
  float Duration() const;

 private:
  friend class Tween;
  explicit SequenceHandle(TweenHandle h) : TweenHandle(h) {}
};

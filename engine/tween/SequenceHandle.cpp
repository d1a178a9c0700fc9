/*
 * Builds a sequence's timeline step by step. The adding methods look up the sequence behind the
 * handle, work out a start time in seconds and pass a Step to TweenSystem::AddStep, with a tween,
 * a pause length or a callback. When the lookup finds nothing they change nothing, and they return
 * the handle either way so that a chain goes on.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/tween/TweenSystem.h"

SequenceHandle SequenceHandle::Append(TweenHandle tween) const {
  auto* seq = TweenSystem::Lookup(*this);
  if (!seq) return *this;
  // Taken before AddStep, since Join needs the start of this step and not the end of the sequence
  // after it.
  const double at = seq->duration;
  TweenSystem::Step step;
  step.at = at;
  // A refused step leaves lastAppendAt alone, so a following Join still pairs with the last tween
  // that was accepted.
  if (TweenSystem::Current()->AddStep(*seq, std::move(step), &tween, "Sequence.Append")) seq->lastAppendAt = at;
  return *this;
}

SequenceHandle SequenceHandle::Join(TweenHandle tween) const {
  auto* seq = TweenSystem::Lookup(*this);
  if (!seq) return *this;
  TweenSystem::Step step;
  // Pauses and callbacks do not set this here. With a tween appended at 0.5 and then an interval,
  // Join still starts at 0.5.
  step.at = seq->lastAppendAt;
  TweenSystem::Current()->AddStep(*seq, std::move(step), &tween, "Sequence.Join");
  return *this;
}

SequenceHandle SequenceHandle::Insert(float atSeconds, TweenHandle tween) const {
  auto* seq = TweenSystem::Lookup(*this);
  if (!seq) return *this;
  TweenSystem::Step step;
  // Negative and NaN times become 0, the start of the sequence.
  step.at = atSeconds > 0.f ? atSeconds : 0.0;
  TweenSystem::Current()->AddStep(*seq, std::move(step), &tween, "Sequence.Insert");
  return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
  auto* seq = TweenSystem::Lookup(*this);
  if (!seq) return *this;
  TweenSystem::Step step;
  step.at = seq->duration;
  // A negative or NaN pause becomes a step of no length.
  step.length = seconds > 0.f ? seconds : 0.0;
  TweenSystem::Current()->AddStep(*seq, std::move(step), nullptr, "Sequence.AppendInterval");
  return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) const {
  auto* seq = TweenSystem::Lookup(*this);
  if (!seq) return *this;
  TweenSystem::Step step;
  step.at = seq->duration;
  step.callback = std::move(callback);
  TweenSystem::Current()->AddStep(*seq, std::move(step), nullptr, "Sequence.AppendCallback");
  return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float atSeconds, std::function<void()> callback) const {
  auto* seq = TweenSystem::Lookup(*this);
  if (!seq) return *this;
  TweenSystem::Step step;
  step.at = atSeconds > 0.f ? atSeconds : 0.0;
  step.callback = std::move(callback);
  TweenSystem::Current()->AddStep(*seq, std::move(step), nullptr, "Sequence.InsertCallback");
  return *this;
}

float SequenceHandle::Duration() const {
  auto* seq = TweenSystem::Lookup(*this);
  return seq ? static_cast<float>(seq->duration) : 0.f;
}

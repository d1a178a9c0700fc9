/*
 * Changes and queries a running tween through a light handle. Each call looks the tween up afresh
 * in TweenSystem and does nothing when it is no longer there, so a handle may outlive its tween.
 * The setters write straight into the system's entry and return a plain TweenHandle for chaining;
 * on a sequence, steps must therefore be added before these calls in the chain.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

// The zeros stand for the defaults in Easing::Evaluate, and they also clear an overshoot or period
// set earlier.
TweenHandle TweenHandle::SetEase(Ease ease) const { return SetEase(ease, 0.f, 0.f); }

TweenHandle TweenHandle::SetEase(Ease ease, float overshoot) const { return SetEase(ease, overshoot, 0.f); }

TweenHandle TweenHandle::SetEase(Ease ease, float amplitude, float period) const {
  if (auto* e = TweenSystem::Lookup(*this)) {
    e->ease = ease;
    // Overshoot for the Back curves, amplitude for the Elastic ones.
    e->easeA = amplitude;
    e->easeB = period;
  }
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  auto* e = TweenSystem::Lookup(*this);
  if (!e) return *this;
  if (loops == 0) loops = 1;
  // Any negative count is stored as -1, the single mark for looping forever.
  if (loops < 0) loops = -1;
  // An endless step would give its sequence no end. Finite counts are left as they are: 3 stays 3,
  // while -3 becomes -1 and then 1.
  if (loops < 0 && e->owned) {
    Log::Warning("A tween inside a sequence cannot loop forever; it plays once");
    loops = 1;
  }
  if (e->kind == TweenSystem::Kind::Sequence && type != LoopType::Restart) {
    Log::Warning("A sequence can only loop by restarting");
    type = LoopType::Restart;
  }
  e->loops = loops;
  e->loopType = type;
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  auto* e = TweenSystem::Lookup(*this);
  if (!e) return *this;
  // Written as a negation so that NaN is caught along with negative delays.
  if (!(seconds >= 0.f)) {
    Log::WarningF("A tween was given a delay of {} s; it starts at once", seconds);
    seconds = 0.f;
  }
  if (e->started) {
    Log::Warning("The delay of a tween that has started cannot change");
    return *this;
  }
  e->delay = seconds;
  // Both fields are replaced, so a second SetDelay before the start overrides the first and does
  // not add to it.
  e->delayLeft = seconds;
  return *this;
}

TweenHandle TweenHandle::SetUpdate(bool independentOfTimeScale) const {
  if (auto* e = TweenSystem::Lookup(*this)) e->realTime = independentOfTimeScale;
  return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
  if (auto* e = TweenSystem::Lookup(*this)) {
    // The flag is only accepted before the start; afterwards the tween goes on with the setting it
    // had.
    if (e->started)
      Log::Warning("A tween that has started cannot become relative");
    else
      e->relative = relative;
  }
  return *this;
}

TweenHandle TweenHandle::SetLink(Object* owner) const {
  if (auto* e = TweenSystem::Lookup(*this)) e->link = owner;
  return *this;
}

// Holds one function: a second call replaces the first. The other callback setters below work the
// same way.
TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
  if (auto* e = TweenSystem::Lookup(*this)) e->onStart = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
  if (auto* e = TweenSystem::Lookup(*this)) e->onUpdate = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> callback) const {
  if (auto* e = TweenSystem::Lookup(*this)) e->onStepComplete = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (auto* e = TweenSystem::Lookup(*this)) e->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  // Current needs no check of its own, as it is reached only when the lookup has found an entry.
  if (auto* e = TweenSystem::Lookup(*this)) TweenSystem::Current()->Kill(*e, complete);
}

// Only sets a flag, so Play carries on with the entry as it stands.
void TweenHandle::Pause() const {
  if (auto* e = TweenSystem::Lookup(*this)) e->paused = true;
}

void TweenHandle::Play() const {
  if (auto* e = TweenSystem::Lookup(*this)) e->paused = false;
}

bool TweenHandle::IsActive() const {
  auto* e = TweenSystem::Lookup(*this);
  // An entry can still be found after it has finished, so being found is not enough.
  return e && !e->finished;
}

bool TweenHandle::IsPlaying() const {
  auto* e = TweenSystem::Lookup(*this);
  // Looks at neither the delay nor the start, so a tween still waiting out its delay counts as
  // playing.
  return e && !e->finished && !e->paused;
}

/*
 * Turns each kind of tween, shake, delayed call and sequence into a TweenSystem::Spec and hands it
 * to the tween system, which returns the handle. The helpers at the top fill the spec for one sort
 * of target each, and the public functions mostly choose the kind, the value and the mask. A
 * missing target, getter, setter or value function logs a warning and gives back an empty handle,
 * on which further calls can still be chained. Killing and counting ask the current system and
 * answer 0 when there is none.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace {
using Kind = TweenSystem::Kind;
using Value = TweenSystem::Value;

// Mask bits, one for each component of a Value: the first, the second and the fourth. The default
// 0xF covers all four.
constexpr uint8_t kX = 1;
constexpr uint8_t kY = 2;
constexpr uint8_t kAlpha = 8;

// Every spec built here goes through this call, and it is moved in because it may own callbacks.
TweenHandle Start(TweenSystem::Spec&& spec) { return World::Get().System<TweenSystem>().Create(std::move(spec)); }

// The mask tells which components of `to` are meant; the rest are filler. Ease is left at the
// spec's default, and beyond360 matters only to the rotations.
TweenHandle OnTransform(const char* what, Kind kind, Transform* target, Value to, float duration, uint8_t mask = 0xF,
                        bool beyond360 = false) {
  if (!target) {
    Log::WarningF("Tween.{} was given no transform; nothing moves", what);
    return {};
  }
  TweenSystem::Spec spec;
  spec.kind = kind;
  spec.transform = target;
  spec.to = to;
  spec.duration = duration;
  spec.mask = mask;
  spec.beyond360 = beyond360;
  return Start(std::move(spec));
}

TweenHandle Shake(const char* what, Kind kind, Transform* target, float duration, Vector3 strength, int vibrato,
                  float randomness, bool fadeOut) {
  if (!target) {
    Log::WarningF("Tween.{} was given no transform; nothing shakes", what);
    return {};
  }
  TweenSystem::Spec spec;
  spec.kind = kind;
  spec.transform = target;
  // For a shake this field carries the strength per axis, not a value to arrive at.
  spec.to = Value::Of(strength);
  spec.duration = duration;
  // Set explicitly instead of taking the spec's default ease, so time runs evenly through the
  // shake; calming down is left to fadeOut.
  spec.ease = Ease::Linear;
  spec.vibrato = vibrato;
  spec.randomness = randomness;
  spec.fadeOut = fadeOut;
  return Start(std::move(spec));
}

// The Color and Fade templates also send a null target here, so it gets the same warning as any
// other.
TweenHandle OnColorTarget(const char* what, IColorTarget* target, Value to, float duration, uint8_t mask) {
  // The life of the target comes from the component behind it.
  if (!target || !Ref<IColorTarget>(target)) {
    Log::WarningF("Tween.{} was given no colour target that belongs to an object; nothing changes", what);
    return {};
  }
  TweenSystem::Spec spec;
  spec.kind = Kind::ColorTarget;
  spec.colorTarget = target;
  spec.to = to;
  spec.duration = duration;
  spec.mask = mask;
  return Start(std::move(spec));
}

TweenHandle OnColorFunctions(const char* what, ColorGetter getter, ColorSetter setter, Value to, float duration,
                             uint8_t mask) {
  // Must come before the moves below, which leave both functions in an unspecified state.
  if (!getter || !setter) {
    Log::WarningF("Tween.{} needs both a getter and a setter", what);
    return {};
  }
  TweenSystem::Spec spec;
  spec.kind = Kind::Custom;
  // The two lambdas own the caller's functions, so these live as long as the spec's callbacks do.
  // Together they translate between Color and the Value the system works with.
  spec.read = [getter = std::move(getter)] { return Value::Of(getter()); };
  spec.write = [setter = std::move(setter)](const Value& v) { setter(v.AsColor()); };
  spec.to = to;
  spec.duration = duration;
  spec.mask = mask;
  return Start(std::move(spec));
}
}  // namespace

TweenHandle Tween::Move(Transform* target, Vector3 to, float duration) {
  return OnTransform("Move", Kind::Position, target, Value::Of(to), duration);
}
TweenHandle Tween::MoveX(Transform* target, float to, float duration) {
  // The 0 is only filler; the mask kX keeps it from being taken as a target for y.
  return OnTransform("MoveX", Kind::Position, target, Value::Of(Vector3(to, 0.f)), duration, kX);
}
TweenHandle Tween::MoveY(Transform* target, float to, float duration) {
  return OnTransform("MoveY", Kind::Position, target, Value::Of(Vector3(0.f, to)), duration, kY);
}
TweenHandle Tween::LocalMove(Transform* target, Vector3 to, float duration) {
  return OnTransform("LocalMove", Kind::LocalPosition, target, Value::Of(to), duration);
}
TweenHandle Tween::LocalMoveX(Transform* target, float to, float duration) {
  return OnTransform("LocalMoveX", Kind::LocalPosition, target, Value::Of(Vector3(to, 0.f)), duration, kX);
}
TweenHandle Tween::LocalMoveY(Transform* target, float to, float duration) {
  return OnTransform("LocalMoveY", Kind::LocalPosition, target, Value::Of(Vector3(0.f, to)), duration, kY);
}
TweenHandle Tween::Rotate(Transform* target, Vector3 toEuler, float duration, RotateMode mode) {
  // The full mask is spelled out only to reach the parameter after it.
  return OnTransform("Rotate", Kind::Rotation, target, Value::Of(toEuler), duration, 0xF,
                     mode == RotateMode::FastBeyond360);
}
TweenHandle Tween::LocalRotate(Transform* target, Vector3 toEuler, float duration, RotateMode mode) {
  return OnTransform("LocalRotate", Kind::LocalRotation, target, Value::Of(toEuler), duration, 0xF,
                     mode == RotateMode::FastBeyond360);
}
TweenHandle Tween::Scale(Transform* target, Vector3 to, float duration) {
  return OnTransform("Scale", Kind::Scale, target, Value::Of(to), duration);
}
TweenHandle Tween::Scale(Transform* target, float to, float duration) {
  // Fills all three axes, z included.
  return OnTransform("Scale", Kind::Scale, target, Value::Of(Vector3(to, to, to)), duration);
}

// The type is written ::Color because inside Tween the plain name means these functions.
TweenHandle Tween::Color(IColorTarget* target, ::Color to, float duration) {
  return OnColorTarget("Color", target, Value::Of(to), duration, 0xF);
}
TweenHandle Tween::Fade(IColorTarget* target, float alpha, float duration) {
  // Black is filler here: kAlpha limits the tween to the fourth component, so the tint is kept.
  return OnColorTarget("Fade", target, Value::Of(::Color(0.f, 0.f, 0.f, alpha)), duration, kAlpha);
}
TweenHandle Tween::Color(ColorGetter getter, ColorSetter setter, ::Color to, float duration) {
  return OnColorFunctions("Color", std::move(getter), std::move(setter), Value::Of(to), duration, 0xF);
}
TweenHandle Tween::Fade(ColorGetter getter, ColorSetter setter, float alpha, float duration) {
  return OnColorFunctions("Fade", std::move(getter), std::move(setter), Value::Of(::Color(0.f, 0.f, 0.f, alpha)),
                          duration, kAlpha);
}

TweenHandle Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  if (!onValue) {
    Log::Warning("Tween.Float needs a function to hand its value to");
    return {};
  }
  TweenSystem::Spec spec;
  spec.kind = Kind::Custom;
  spec.from = Value::Of(from);
  // Marks `from` as the start value, as there is no read function to ask for one.
  spec.fromGiven = true;
  spec.to = Value::Of(to);
  spec.duration = duration;
  spec.write = [onValue = std::move(onValue)](const Value& v) { onValue(v.v[0]); };
  return Start(std::move(spec));
}

// Works like Float, with whole numbers carried as floats on the way. Numbers up to 16777216 in
// size pass through exactly.
TweenHandle Tween::Int(int from, int to, float duration, std::function<void(int)> onValue) {
  if (!onValue) {
    Log::Warning("Tween.Int needs a function to hand its value to");
    return {};
  }
  TweenSystem::Spec spec;
  spec.kind = Kind::Custom;
  spec.from = Value::Of(static_cast<float>(from));
  spec.fromGiven = true;
  spec.to = Value::Of(static_cast<float>(to));
  spec.duration = duration;
  // lround takes halves away from zero, so 2.5 is handed over as 3 and -2.5 as -3. A plain cast
  // would cut the fraction off and show the last number only at the very end.
  spec.write = [onValue = std::move(onValue)](const Value& v) { onValue(static_cast<int>(std::lround(v.v[0]))); };
  return Start(std::move(spec));
}

// Sets no start value, unlike Float: the read function supplies it when the tween starts.
TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  if (!getter || !setter) {
    Log::Warning("Tween.To needs both a getter and a setter");
    return {};
  }
  TweenSystem::Spec spec;
  spec.kind = Kind::Custom;
  // Both functions are wrapped to convert between a float and the first component of a Value.
  spec.read = [getter = std::move(getter)] { return Value::Of(getter()); };
  spec.write = [setter = std::move(setter)](const Value& v) { setter(v.v[0]); };
  spec.to = Value::Of(to);
  spec.duration = duration;
  return Start(std::move(spec));
}

TweenHandle Tween::ShakePosition(Transform* target, float duration, Vector3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
  return Shake("ShakePosition", Kind::ShakePosition, target, duration, strength, vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakePosition(Transform* target, float duration, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
  // One strength is applied to x and y; z is left to what the two-argument Vector3 gives it. The
  // same holds for ShakeScale, in contrast to the uniform Scale, which names z as well.
  return Shake("ShakePosition", Kind::ShakePosition, target, duration, Vector3(strength, strength), vibrato,
               randomness, fadeOut);
}
TweenHandle Tween::ShakeScale(Transform* target, float duration, Vector3 strength, int vibrato, float randomness,
                              bool fadeOut) {
  return Shake("ShakeScale", Kind::ShakeScale, target, duration, strength, vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakeScale(Transform* target, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
  return Shake("ShakeScale", Kind::ShakeScale, target, duration, Vector3(strength, strength), vibrato, randomness,
               fadeOut);
}

// A tween that changes nothing: the wait is its duration, and the callback is its OnComplete.
// Setting another OnComplete on the returned handle therefore replaces the callback.
TweenHandle Tween::DelayedCall(float seconds, std::function<void()> callback, bool realTime) {
  TweenSystem::Spec spec;
  spec.kind = Kind::Call;
  spec.duration = seconds;
  // Decides which clock counts the wait; SetUpdate on the handle changes the same setting.
  spec.realTime = realTime;
  return Start(std::move(spec)).OnComplete(std::move(callback));
}

SequenceHandle Tween::Sequence() {
  TweenSystem::Spec spec;
  spec.kind = Kind::Sequence;
  // Keeps the timeline's own clock even; each tween inside brings its own ease.
  spec.ease = Ease::Linear;
  // Wraps the plain handle so that steps can be added. The sequence is empty at this point and
  // gets its content from the calls chained on it.
  return SequenceHandle(Start(std::move(spec)));
}

// Uses Current and not the World lookup that Start uses, and a missing system simply means that
// nothing was killed.
int Tween::Kill(const Object* target, bool complete) {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->KillTweensOf(target, complete) : 0;
}

int Tween::KillAll(bool complete) {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->KillAll(complete) : 0;
}

int Tween::ActiveCount() {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->ActiveCount() : 0;
}

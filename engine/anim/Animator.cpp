/*
 * Runs a controller's state machine on one object. Rebind resolves the controller's names to
 * objects, components and fields once, and later steps use those bindings; the parameter values
 * follow the controller's parameter order and the bindings its state order, so both are rebuilt
 * together. Setters only store a value, and the next Step tests the transitions against it, takes
 * one at most, and otherwise writes the keyed properties for the current time. A state of -1 means
 * nothing is running, which OnEnable and Update take as the cue to enter the entry state.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

RQ_REGISTER_COMPONENT(Animator)

namespace {
using P = AnimatorController::ParamType;

const char* TypeName(P t) {
  switch (t) {
    case P::Bool: return "bool";
    case P::Trigger: return "trigger";
    case P::Int: return "int";
    case P::Float: return "float";
  }
  return "?";
}

// CurrentStateName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;
}  // namespace

std::string Animator::Where() const {
  return "Animator on \"" + (gameObject() ? transform()->Path() : std::string("?")) + "\" (controller \"" + controller +
         "\")";
}

// Compares names rather than testing the pointer, so a controller that failed to load is not tried
// and logged again on each call. A new name or a direct Rebind starts another attempt.
bool Animator::EnsureBound() {
  if (controller.empty()) return false;  // made in code: the controller is named later
  if (boundName == controller) return ctrl != nullptr;
  Rebind();
  return ctrl != nullptr;
}

void Animator::Rebind() {
  // Recorded before anything else, so listeners called from Enter below can use the setters
  // without starting a second bind.
  boundName = controller;
  ctrl = controller.empty() ? nullptr : AnimatorController::Get(controller);
  bound.clear();
  state = -1;
  stateTime = 0.f;
  skeletonOwner = nullptr;
  if (!ctrl) {
    values.clear();
    if (!controller.empty()) Log::ErrorF("{}: no controller to run", Where());
    return;
  }
  ResetParameters();
  bool needsSkeleton = false;
  bound.resize(ctrl->States().size());
  for (size_t s = 0; s < ctrl->States().size(); ++s) {
    const auto& st = ctrl->States()[s];
    needsSkeleton = needsSkeleton || !st.animation.empty();
    for (const auto& track : st.tracks) {
      BoundTrack b;
      // Points into the controller's own data, which ctrl keeps alive; the bindings are cleared
      // whenever ctrl is replaced.
      b.track = &track;
      Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
      if (!target) {
        Log::ErrorF("{}: state \"{}\": no object at \"{}\"", Where(), st.name, track.path);
        // Only this track is dropped; the state still runs with its other tracks.
        continue;
      }
      b.target = target;
      if (track.property == AnimatorController::Property::Field) {
        // The search does not stop at a match, so if the object has several components of this
        // type the last one is bound.
        b.type = ComponentRegistry::Find(track.componentType);
        for (const auto& c : target->gameObject()->Components())
          if (b.type && c->Type() == b.type) b.component = c.get();
        if (!b.component) {
          Log::ErrorF("{}: state \"{}\": \"{}\" has no {}", Where(), st.name, track.path, track.componentType);
          continue;
        }
        b.field = b.type->FindField(track.field);
        if (!b.field) continue;  // the controller's loader already reported it
      }
      bound[s].push_back(std::move(b));
    }
  }
  if (needsSkeleton && !SkeletonView())
    Log::ErrorF("{}: its states play skeleton animations but the object has no skeleton", Where());
  if (isActiveAndEnabled() && !ctrl->States().empty()) Enter(ctrl->EntryState(), 0.f);
}

// Rebuilds the values in the controller's parameter order, so an index from FindParameter fits
// both lists.
void Animator::ResetParameters() {
  values.clear();
  if (!ctrl) return;
  for (const auto& p : ctrl->Parameters()) values.push_back(p.defaultValue);
}

// Remembers the renderer it finds, and searches the components again when the remembered reference
// no longer yields one. The const_cast is there because const getters such as NormalizedTime come
// through here.
SkeletonRenderer* Animator::SkeletonView() const {
  if (auto* s = dynamic_cast<SkeletonRenderer*>(skeletonOwner.Get())) return s;
  if (!gameObject()) return nullptr;
  for (const auto& c : gameObject()->Components())
    if (auto* s = dynamic_cast<SkeletonRenderer*>(c.get())) {
      const_cast<Animator*>(this)->skeletonOwner = c.get();
      return s;
    }
  return nullptr;
}

// Returns an index into the values, or -1 after logging why, so callers need only test the sign.
int Animator::Param(std::string_view name, P type, const char* what) const {
  if (!ctrl) {
    Log::ErrorF("{}: {}(\"{}\") before a controller is running", Where(), what, name);
    return -1;
  }
  const int i = ctrl->FindParameter(name);
  if (i < 0) {
    Log::WarningF("{}: no parameter \"{}\"", Where(), name);
    return -1;
  }
  const P actual = ctrl->Parameters()[static_cast<size_t>(i)].type;
  if (actual != type) {
    Log::WarningF("{}: parameter \"{}\" is a {}, not a {}", Where(), name, TypeName(actual), TypeName(type));
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  // Binding here lets a parameter be set before Awake has run. The getters are const and do not
  // bind, so they report an error until something else has.
  EnsureBound();
  if (int i = Param(name, P::Bool, "SetBool"); i >= 0) values[static_cast<size_t>(i)] = value ? 1.f : 0.f;
}

bool Animator::GetBool(std::string_view name) const {
  int i = Param(name, P::Bool, "GetBool");
  return i >= 0 && values[static_cast<size_t>(i)] != 0.f;
}

void Animator::SetTrigger(std::string_view name) {
  EnsureBound();
  if (int i = Param(name, P::Trigger, "SetTrigger"); i >= 0) values[static_cast<size_t>(i)] = 1.f;
}

void Animator::ResetTrigger(std::string_view name) {
  EnsureBound();
  if (int i = Param(name, P::Trigger, "ResetTrigger"); i >= 0) values[static_cast<size_t>(i)] = 0.f;
}

// Stored as a float like the other types, which holds whole numbers exactly up to 16777216 in
// either direction.
void Animator::SetInteger(std::string_view name, int value) {
  EnsureBound();
  if (int i = Param(name, P::Int, "SetInteger"); i >= 0) values[static_cast<size_t>(i)] = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
  int i = Param(name, P::Int, "GetInteger");
  return i >= 0 ? static_cast<int>(std::lround(values[static_cast<size_t>(i)])) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  EnsureBound();
  if (int i = Param(name, P::Float, "SetFloat"); i >= 0) values[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
  int i = Param(name, P::Float, "GetFloat");
  return i >= 0 ? values[static_cast<size_t>(i)] : 0.f;
}

bool Animator::HasParameter(std::string_view name) const { return ctrl && ctrl->FindParameter(name) >= 0; }

bool Animator::Play(std::string_view stateName) {
  if (!EnsureBound()) return false;
  const int s = ctrl->FindState(stateName);
  if (s < 0) {
    Log::ErrorF("{}: no state \"{}\"", Where(), stateName);
    return false;
  }
  // A negative mix makes AnimationState take the crossfade time from the skeleton's mix table.
  // Playing the state that is already current starts it again from time 0.
  Enter(s, -1.f);
  return true;
}

const std::string& Animator::CurrentStateName() const {
  return ctrl && state >= 0 ? ctrl->States()[static_cast<size_t>(state)].name : kNoState;
}

// Needs a bound controller and a current state; callers check both. A 2 s animation on a renderer
// with time scale 2 gives 1 s. The state's speed is left out because stateTime already includes
// it.
float Animator::StateDuration() const {
  const auto& st = ctrl->States()[static_cast<size_t>(state)];
  if (!st.animation.empty()) {
    const SkeletonRenderer* sk = SkeletonView();
    const SkeletonData* data = sk ? sk->GetSkeletonData() : nullptr;
    const auto* anim = data ? data->FindAnimation(st.animation) : nullptr;
    if (anim) return sk->timeScale > 0.f ? anim->duration / sk->timeScale : 0.f;
  }
  return st.duration;
}

// Not clamped: 3 s into a 2 s loop gives 1.5. A state without length reads as 1, so an exit time
// up to 1 passes at once.
float Animator::NormalizedTime() const {
  if (!ctrl || state < 0) return 0.f;
  const float d = StateDuration();
  return d > 0.f ? stateTime / d : 1.f;
}

// Listeners are called last, when the time, animation and properties already belong to the new
// state, because one of them may call Play and switch again.
void Animator::Enter(int newState, float mix) {
  state = newState;
  stateTime = 0.f;
  const auto& st = ctrl->States()[static_cast<size_t>(state)];
  if (!st.animation.empty()) {
    if (SkeletonRenderer* sk = SkeletonView(); sk && sk->Initialize(false)) {
      // The product is set once for this entry, so a later change of speed reaches the skeleton
      // animation at the next Enter.
      if (auto entry = sk->GetAnimationState()->SetAnimation(st.track, st.animation, st.loop, mix))
        entry->timeScale = speed * st.speed;
    }
  }
  for (BoundTrack& b : bound[static_cast<size_t>(state)]) {
    // Forgets what was written last, so the first Apply writes even if the values equal those of
    // an earlier visit; -2 matches no key index.
    b.lastKey = -2;
    b.lastNumbers.clear();
  }
  ApplyTracks();
  const auto listeners = stateEntered;
  for (const auto& l : listeners)
    if (l) l(st.name);
}

// All conditions must hold, and an empty list counts as holding. A negative exit time means there
// is none.
bool Animator::Holds(const AnimatorController::Transition& t) const {
  // The small margin covers summed frame times: 0.999995 passes an exit time of 1.
  if (t.exitTime >= 0.f && NormalizedTime() + 1e-5f < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    const float v = values[static_cast<size_t>(c.parameter)];
    bool ok = false;
    switch (c.op) {
      case AnimatorController::Op::IsTrue: ok = v != 0.f; break;
      case AnimatorController::Op::IsFalse: ok = v == 0.f; break;
      case AnimatorController::Op::Equals: ok = v == c.threshold; break;
      case AnimatorController::Op::NotEquals: ok = v != c.threshold; break;
      case AnimatorController::Op::Greater: ok = v > c.threshold; break;
      case AnimatorController::Op::Less: ok = v < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Step(float dt) {
  if (!ctrl || state < 0) return;
  stateTime += dt * speed * ctrl->States()[static_cast<size_t>(state)].speed;
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : ctrl->Transitions()) {
      const bool any = t.from == AnimatorController::kAnyState;
      // The first pass looks at any-state transitions only, the second at those leaving the
      // current state.
      if (pass == 0 ? !any : t.from != state) continue;
      if (any && t.to == state) continue;  // an any-state transition never restarts its own target
      if (!Holds(t)) continue;
      // Only triggers named by the transition taken are used up. They are cleared before Enter, so
      // a trigger that a listener sets there is kept for the next step.
      for (const auto& c : t.conditions)
        if (ctrl->Parameters()[static_cast<size_t>(c.parameter)].type == P::Trigger)
          values[static_cast<size_t>(c.parameter)] = 0.f;
      Enter(t.to, t.duration);
      // Stopping here keeps it to one transition per step; Enter has already applied the new
      // state's tracks.
      return;
    }
  }
  ApplyTracks();
}

void Animator::ApplyTracks() {
  const auto& st = ctrl->States()[static_cast<size_t>(state)];
  float t = stateTime;
  // Summed frame times fall a hair short of a loop's end; that instant is the next pass's start.
  if (st.duration > 0.f && st.loop) {
    // With a duration of 1.5, a state time of 3.2 wraps to 0.2, and a remainder of 1.499995
    // becomes 0.
    t = std::fmod(stateTime, st.duration);
    if (st.duration - t < 1e-5f) t = 0.f;
  } else if (st.duration > 0.f) {
    t = std::min(stateTime, st.duration);
  }
  for (BoundTrack& b : bound[static_cast<size_t>(state)]) Apply(b, t);
}

// Writes one track's value for the given time, and only if it differs from the last one written,
// so changes made elsewhere stay until the track's own value moves. The track needs at least one
// key.
void Animator::Apply(BoundTrack& b, float time) {
  Transform* target = b.target.Get();
  if (!target) return;
  const auto& track = *b.track;
  const auto& keys = track.keys;
  using Prop = AnimatorController::Property;
  // Active flags and JSON values cannot be interpolated; they switch from key to key.
  const bool numeric = track.property != Prop::Active && track.shape != AnimatorController::Shape::Json;

  // Index of the last key at or before `time` (the first key holds before it).
  size_t k = 0;
  while (k + 1 < keys.size() && keys[k + 1].time <= time) ++k;

  Json value;
  if (numeric) {
    b.scratch = keys[k].numbers;
    if (k + 1 < keys.size() && time > keys[k].time) {
      const float span = keys[k + 1].time - keys[k].time;
      // The earlier key's curve shapes the way to the next. With keys at 1 and 3 and time 1.5 the
      // fraction is 0.25, so linear values of 10 and 20 give 12.5. The unclamped lerp lets a curve
      // overshoot its keys.
      const float f = keys[k].curve.Evaluate(span > 0.f ? (time - keys[k].time) / span : 1.f);
      for (size_t i = 0; i < b.scratch.size(); ++i)
        b.scratch[i] = Mathf::LerpUnclamped(keys[k].numbers[i], keys[k + 1].numbers[i], f);
    }
    if (b.scratch == b.lastNumbers) return;
    b.lastNumbers = b.scratch;
  } else {
    if (static_cast<int>(k) == b.lastKey) return;
    b.lastKey = static_cast<int>(k);
  }
  const auto& n = b.scratch;
  switch (track.property) {
    case Prop::Active: target->gameObject()->SetActive(keys[k].value.get<bool>()); break;
    case Prop::Position: {
      Vector3 p = target->localPosition();
      // Z keeps its present value unless the keys carry a third number.
      p.x = n[0], p.y = n[1];
      if (n.size() > 2) p.z = n[2];
      target->SetLocalPosition(p);
      break;
    }
    case Prop::Rotation: {
      Vector3 e = target->localEulerAngles();
      e.z = n[0];
      target->SetLocalEulerAngles(e);
      break;
    }
    case Prop::Scale: {
      Vector3 s = target->localScale();
      s.x = n[0], s.y = n[1];
      if (n.size() > 2) s.z = n[2];
      target->SetLocalScale(s);
      break;
    }
    case Prop::Field: {
      Component* c = b.component.Get();
      if (!c || !b.field) return;
      if (!numeric) value = keys[k].value;
      else if (track.shape == AnimatorController::Shape::Number) value = n[0];
      else value = Json(n);
      // Field values go through JSON, so the field's own reader does the conversion and reports
      // what it cannot accept.
      FieldReader reader(Where());
      b.field->read(b.type->Declared(c), value, reader);
      if (!reader.Errors().empty()) {
        for (const auto& e : reader.Errors()) Log::Error(e + " (" + track.componentType + "." + track.field + ")");
        b.field = nullptr;  // reported once; the track stops
      }
      break;
    }
  }
}

void Animator::Awake() { EnsureBound(); }

void Animator::OnEnable() {
  // Binding may already have entered the entry state, and keepStateOnDisable leaves an old one in
  // place; the state test avoids entering again in both cases.
  if (EnsureBound() && state < 0 && !ctrl->States().empty()) Enter(ctrl->EntryState(), 0.f);
}

// Resets only the machine and its parameters; values already written to the targets stay as they
// are.
void Animator::OnDisable() {
  if (keepStateOnDisable) return;
  state = -1;
  stateTime = 0.f;
  ResetParameters();
}

void Animator::Update() {
  if (state < 0) {
    // Named after it was enabled (made in code): start now.
    if (EnsureBound() && state < 0 && !ctrl->States().empty()) Enter(ctrl->EntryState(), 0.f);
    // The new state keeps time 0 for this frame and starts advancing at the next update.
    return;
  }
  Step(unscaledTime ? Time::unscaledDeltaTimeFor(gameObject()) : Time::deltaTime());
}

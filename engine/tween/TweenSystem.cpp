/*
 * Steps tweens from Frame, which hands each due entry to Advance; that uses up the delay, captures
 * the start value once, moves the position on, writes the value and runs the callbacks. Entries
 * owned by a sequence are skipped there and driven by DriveSequence instead. Any callback may kill
 * its own tween, so the busy count puts off freeing an entry until its last callback has returned,
 * and code that runs one must stop touching the entry when Call or EndBusy returns false. Handles
 * and steps name entries by index and serial, and Find turns a stale pair into nullptr.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {
// Frame times are floats summed into doubles: 60 steps of 1/60 s may land a hair short of
// one second, and that must still count as the end.
constexpr double kEpsilon = 1e-6;

// Stable per-tween randomness for shakes: the same tween always shakes the same way, and
// nothing has to be stored per shake point.
float Random01(uint64_t seed, uint32_t i) {
  // Mixes seed and i so that neighbouring values give unrelated results. The top 24 bits divided
  // by 2^24 fit a float exactly, so the result is at least 0 and always below 1.
  uint64_t z = seed * 0x9E3779B97F4A7C15ull + (static_cast<uint64_t>(i) + 1) * 0xBF58476D1CE4E5B9ull;
  z ^= z >> 30;
  z *= 0xBF58476D1CE4E5B9ull;
  z ^= z >> 27;
  z *= 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / 16777216.f;
}

bool IsRotation(TweenSystem::Kind k) {
  return k == TweenSystem::Kind::Rotation || k == TweenSystem::Kind::LocalRotation;
}
}  // namespace

TweenSystem::TweenSystem() { current = this; }

// The check leaves `current` alone when another system has registered itself since.
TweenSystem::~TweenSystem() {
  // Callbacks' captures are destroyed with the pages; a handle touched meanwhile finds nothing.
  if (current == this) current = nullptr;
}

// ---- entries ----------------------------------------------------------------------------

uint32_t TweenSystem::Allocate() {
  // Freed slots are reused before the high-water mark moves. A page is added only when every slot
  // has been handed out once: with one page, that is when used reaches 256.
  if (!freeList.empty()) {
    const uint32_t i = freeList.back();
    freeList.pop_back();
    return i;
  }
  if (used == pages.size() * kPageSize) {
    pages.push_back(std::make_unique<Page>());
    // Releasing never has to grow the free list.
    freeList.reserve(pages.size() * kPageSize);
  }
  return used++;
}

// Serial 0 marks a free entry, so a default handle must be turned away before the comparison or it
// would match one. An entry waiting to be killed already counts as gone.
TweenSystem::Entry* TweenSystem::Find(uint32_t index, uint64_t serial) {
  if (serial == 0 || index >= used) return nullptr;
  Entry& e = At(index);
  return e.serial == serial && !e.killRequested ? &e : nullptr;
}

TweenSystem::Entry* TweenSystem::Lookup(const TweenHandle& h) {
  return current ? current->Find(h.index, h.serial) : nullptr;
}

TweenHandle TweenSystem::Create(Spec&& spec) {
  const uint32_t index = Allocate();
  Entry& e = At(index);
  e.index = index;
  // Starts at 1 and is shared by all systems, so 0 keeps meaning free and a handle from an earlier
  // system matches nothing in this one.
  e.serial = nextSerial++;
  // Made by a callback while stepping: its first step is next frame.
  e.bornTick = stepping ? tick : 0;
  e.kind = spec.kind;
  // Written as a negated comparison so that NaN is caught along with negative durations.
  if (!(spec.duration >= 0.f)) {
    Log::WarningF("A tween was given a duration of {} s; it runs as 0 s", spec.duration);
    spec.duration = 0.f;
  }
  e.duration = spec.duration;
  e.to = spec.to;
  e.from = spec.from;
  e.fromGiven = spec.fromGiven;
  e.mask = spec.mask;
  e.beyond360 = spec.beyond360;
  e.realTime = spec.realTime;
  e.bornHeld = World::Get().Time().heldThisFrame;
  e.ease = spec.ease;
  e.vibrato = std::max(1, spec.vibrato);
  e.randomness = Mathf::Clamp(spec.randomness, 0.f, 180.f);
  e.fadeOut = spec.fadeOut;
  e.transform = spec.transform;
  if (spec.colorTarget) e.colorTarget = spec.colorTarget;
  e.read = std::move(spec.read);
  e.write = std::move(spec.write);
  ++activeCount;
  return TweenHandle(index, e.serial);
}

void TweenSystem::Release(Entry& e) {
  if (e.serial == 0) return;
  // A callback of this entry is on the stack and its state is still in use; EndBusy finishes the
  // job.
  if (e.busy > 0) {
    e.killRequested = true;
    return;
  }
  // The steps of a sequence go with it, without their callbacks.
  std::vector<Step> steps = std::move(e.steps);
  const uint32_t index = e.index;
  // Clears the serial, which makes outstanding handles stale, and drops the captures of the
  // callbacks. Create relies on this reset, as it sets only some of the fields.
  e = Entry();
  e.index = index;
  freeList.push_back(index);
  --activeCount;
  for (const Step& s : steps)
    if (Entry* c = Find(s.index, s.serial)) Release(*c);
}

void TweenSystem::Kill(Entry& e, bool complete) {
  // Its completion is already under way (a callback of that run asked again).
  if (complete && e.completing) return;
  if (e.busy > 0) {
    // From here Find no longer returns the entry, although it stays in place until EndBusy sees
    // the count reach 0.
    e.killRequested = true;
    e.completeOnKill = e.completeOnKill || complete;
    return;
  }
  if (complete) {
    CompleteNow(e);
  } else {
    Release(e);
  }
}

// Plays the tween to its end in one large Advance, so the last value and the remaining callbacks
// come out as in normal play. A finished tween, or one whose target is gone, is just released.
void TweenSystem::CompleteNow(Entry& e) {
  const uint64_t serial = e.serial;
  if (!e.finished && TargetsAlive(e)) {
    e.completing = true;
    // A forever loop is cut off at the end of the loop it is in: with duration 2 and position 5 it
    // is in loop 2, so loops becomes 3 and 1 second remains.
    if (e.loops < 0) {
      const int loop = e.duration > 0.0 ? static_cast<int>(std::floor(e.position / e.duration)) : 0;
      e.loops = std::max(e.cycle, loop) + 1;
    }
    const double remaining = e.delayLeft + e.duration * e.loops - e.position;
    Advance(e, std::max(remaining, 0.0) + kEpsilon);
  }
  // Advance normally releases the entry itself, and a callback may have reused the slot by now;
  // the serial tells. An owned step is not released by Advance, so it goes here.
  if (e.serial == serial && e.busy == 0) Release(e);
}

// The link is optional, so only a dangling one ends the tween, while kinds that write to a
// transform or colour target need that target to exist. Custom, Call and Sequence depend on the
// link alone.
bool TweenSystem::TargetsAlive(const Entry& e) const {
  if (e.link.IsDangling()) return false;
  switch (e.kind) {
    case Kind::Position:
    case Kind::LocalPosition:
    case Kind::Rotation:
    case Kind::LocalRotation:
    case Kind::Scale:
    case Kind::ShakePosition:
    case Kind::ShakeScale: return e.transform.Get() != nullptr;
    case Kind::ColorTarget: return e.colorTarget.Get() != nullptr;
    case Kind::Custom:
    case Kind::Call:
    case Kind::Sequence: return true;
  }
  return true;
}

// ---- callbacks --------------------------------------------------------------------------

bool TweenSystem::Call(Entry& e, std::function<void()>& callback) {
  if (!callback) return true;
  // Run a moved-out copy so the callback may replace itself; moving costs no allocation.
  std::function<void()> running;
  running.swap(callback);
  // While busy is above 0 the entry is not reset, so `callback` still refers to a live member
  // after the call.
  ++e.busy;
  running();
  // Put back unless the callback installed a new one. This comes before EndBusy, which may play
  // the tween to its end and need the callback again.
  if (!callback) callback.swap(running);
  return EndBusy(e);
}

// Returns false as soon as a kill is pending, even with outer levels still busy. A step callback
// that kills its sequence runs at busy 2: DriveSequence brings it to 1 and reports false, then
// Advance brings it to 0 and the kill is carried out.
bool TweenSystem::EndBusy(Entry& e) {
  --e.busy;
  if (!e.killRequested) return true;
  if (e.busy == 0) FinishKill(e);
  return false;
}

void TweenSystem::FinishKill(Entry& e) {
  const bool complete = e.completeOnKill;
  // Cleared first, because the Advance inside CompleteNow would otherwise stop at its first
  // callback.
  e.killRequested = false;
  e.completeOnKill = false;
  if (complete) {
    CompleteNow(e);
  } else {
    Release(e);
  }
}

// ---- stepping ---------------------------------------------------------------------------

// While game time is held, a scene's own real-time tweens (a gun's firing rhythm, a crusher's
// rest) stand still with it; those of objects that outlive scenes (the scene cover's own
// opening) run on. A frame's tweens step by how the frame began, held or not, apart from those
// made after a hold began in it: they wait for its end, whatever their clock.
bool TweenSystem::HeldWithTheScene(const Entry& e) {
  // The link decides when there is one, otherwise the transform. A tween with neither is never
  // held.
  const Object* owner = e.link.Get();
  if (!owner) owner = e.transform.Get();
  const GameObject* object = dynamic_cast<const GameObject*>(owner);
  if (!object)
    if (const auto* component = dynamic_cast<const Component*>(owner)) object = component->gameObject();
  return object && object->scene() != kPersistentScene;
}

void TweenSystem::Frame(float deltaTime, float unscaledDeltaTime) {
  if (activeCount == 0) return;
  // Counted up before the loop, so it is at least 1 here and a bornTick of 0 never matches.
  ++tick;
  stepping = true;
  const bool held = World::Get().Time().heldAtFrameStart;
  const bool heldNow = World::Get().Time().heldThisFrame;
  // Tweens made during the loop land either beyond this count or in a reused slot, where bornTick
  // keeps them out until the next frame.
  const uint32_t count = used;
  for (uint32_t i = 0; i < count; ++i) {
    Entry& e = At(i);
    if (e.serial == 0 || e.owned || e.paused || e.bornTick == tick) continue;
    const float dt = e.realTime ? unscaledDeltaTime : deltaTime;
    if (dt <= 0.f) continue;  // its clock stands still (time scale 0)
    if (((held && e.realTime) || (heldNow && e.bornHeld)) && HeldWithTheScene(e)) continue;
    Advance(e, dt);
  }
  stepping = false;
}

void TweenSystem::Advance(Entry& e, double dt) {
  // A busy entry has a callback on the stack and must not be stepped from inside it. A finished
  // one is a sequence step that waits for a rewind.
  if (e.busy > 0 || e.finished || e.serial == 0) return;
  if (!TargetsAlive(e)) {
    Release(e);
    return;
  }
  if (e.delayLeft > 0.0) {
    // With 0.1 s of delay left and a step of 0.25 s, delayLeft becomes -0.15 and the tween itself
    // gets 0.15 s.
    e.delayLeft -= dt;
    if (e.delayLeft > kEpsilon) return;
    dt = std::max(0.0, -e.delayLeft);  // the rest of the step goes into the tween
    e.delayLeft = 0.0;
  }
  if (!e.started) {
    // Set before onStart runs, so a completing kill from inside that callback does not capture or
    // start a second time.
    e.started = true;
    if (e.loops < 0 && e.duration <= 0.0) {
      Log::Warning("A tween of no length cannot loop forever; it plays once");
      e.loops = 1;
    }
    Capture(e);
    if (!Call(e, e.onStart)) return;
  }
  e.position += dt;
  bool done = false;
  int loop = 0;
  float t = 1.f;
  // At the end t stays 1 and loop is the last one, not the one after it, so Apply writes the end
  // value of that loop. The position is pinned to the exact end to drop the overshoot.
  if (e.loops >= 0 && e.position >= e.duration * e.loops - kEpsilon) {
    done = true;
    loop = e.loops - 1;
    e.position = e.duration * e.loops;
  } else if (e.duration > 0.0) {
    // With duration 2 and position 5 this gives loop 2 and t 0.5.
    loop = static_cast<int>(std::floor(e.position / e.duration));
    t = static_cast<float>((e.position - loop * e.duration) / e.duration);
  }
  if (e.kind == Kind::Sequence) {
    ++e.busy;
    bool alive = true;
    // Finish the loops this step went past before playing into the current one.
    while (alive && e.sequenceCycle < loop) {
      // A long step may pass several loops. Each is played to its end and rewound, so no step or
      // callback of a skipped loop is lost.
      alive = DriveSequence(e, e.duration);
      if (alive) {
        RewindSequence(e);
        ++e.sequenceCycle;
      }
    }
    if (alive) alive = DriveSequence(e, done ? e.duration : t * e.duration);
    if (!EndBusy(e) || !alive) return;
  } else {
    Apply(e, loop, t);
  }
  if (!Call(e, e.onUpdate)) return;
  const int completed = done ? e.loops : loop;
  // Runs onStepComplete once for each loop passed, so going from cycle 0 to loop 2 calls it twice.
  // The count goes up first so that a completing kill in the callback does not report the same
  // loop again.
  while (e.cycle < completed) {
    ++e.cycle;
    if (!Call(e, e.onStepComplete)) return;
  }
  if (done) {
    // Set before onComplete, so a kill from inside that callback only releases the entry. Owned
    // steps stay allocated because a looping sequence plays them again.
    e.finished = true;
    if (!Call(e, e.onComplete)) return;
    if (!e.owned) Release(e);
  }
}

// Runs once per tween, since `to` is rewritten in place and a second run would add the offset
// again.
void TweenSystem::Capture(Entry& e) {
  switch (e.kind) {
    case Kind::Call:
    case Kind::Sequence: return;
    // For shakes `to` holds the strength, so there is no change to work out.
    case Kind::ShakePosition:
    case Kind::ShakeScale: e.from = Read(e); return;
    default: break;
  }
  if (!e.fromGiven) e.from = Read(e);
  for (int i = 0; i < 4; ++i) {
    if (e.relative) {
      // From 5 with a relative target of 3, `to` becomes 8 and the change 3.
      e.to.v[i] = e.from.v[i] + e.to.v[i];
    } else if (IsRotation(e.kind) && !e.beyond360 && i < 3) {
      // Takes the short way round: from 350 to 10 the difference is 20, so `to` becomes 370 rather
      // than turning back by 340.
      e.to.v[i] = e.from.v[i] + Mathf::DeltaAngle(e.from.v[i], e.to.v[i]);
    }
    e.change.v[i] = e.to.v[i] - e.from.v[i];
  }
}

void TweenSystem::Apply(Entry& e, int loop, float t) {
  if (e.kind == Kind::Call) return;
  const bool backwards = e.loopType == LoopType::Yoyo && loop % 2 == 1;
  // Yoyo flips the time before easing, so the way back retraces the same curve: t 0.25 is
  // evaluated at 0.75.
  const float k = Easing::Evaluate(e.ease, backwards ? 1.f - t : t, e.easeA, e.easeB);
  Value value = e.from;
  if (e.kind == Kind::ShakePosition || e.kind == Kind::ShakeScale) {
    const Value offset = ShakeOffset(e, k);
    for (int i = 0; i < 3; ++i) value.v[i] += offset.v[i];
  } else {
    // Incremental adds the whole loops already played: in loop 2 with k 0.5 the value lies 2.5
    // changes from the start.
    const float along = e.loopType == LoopType::Incremental ? static_cast<float>(loop) + k : k;
    for (int i = 0; i < 4; ++i) value.v[i] += e.change.v[i] * along;
  }
  Write(e, value);
}

// Dereferences the target directly, so it must be alive; Advance asks TargetsAlive before it gets
// this far.
TweenSystem::Value TweenSystem::Read(const Entry& e) const {
  switch (e.kind) {
    case Kind::Position: return Value::Of(e.transform->position());
    case Kind::LocalPosition:
    case Kind::ShakePosition: return Value::Of(e.transform->localPosition());
    case Kind::Rotation: return Value::Of(e.transform->eulerAngles());
    case Kind::LocalRotation: return Value::Of(e.transform->localEulerAngles());
    case Kind::Scale:
    case Kind::ShakeScale: return Value::Of(e.transform->localScale());
    case Kind::ColorTarget: return Value::Of(e.colorTarget->GetColor());
    case Kind::Custom: return e.read ? e.read() : e.from;
    case Kind::Call:
    case Kind::Sequence: break;
  }
  return {};
}

void TweenSystem::Write(Entry& e, const Value& value) {
  Value v = value;
  // A mask of 0x1 writes only the first component and reads the other three back; the full mask
  // saves that read.
  if (e.mask != 0xF) {
    // Components this tween does not own keep what others have set meanwhile.
    const Value now = Read(e);
    for (int i = 0; i < 4; ++i)
      if (!(e.mask & (1u << i))) v.v[i] = now.v[i];
  }
  switch (e.kind) {
    case Kind::Position: e.transform->SetPosition(v.AsVector3()); break;
    case Kind::LocalPosition:
    case Kind::ShakePosition: e.transform->SetLocalPosition(v.AsVector3()); break;
    case Kind::Rotation: e.transform->SetEulerAngles(v.AsVector3()); break;
    case Kind::LocalRotation: e.transform->SetLocalEulerAngles(v.AsVector3()); break;
    case Kind::Scale:
    case Kind::ShakeScale: e.transform->SetLocalScale(v.AsVector3()); break;
    case Kind::ColorTarget: e.colorTarget->SetColor(v.AsColor()); break;
    case Kind::Custom:
      if (e.write) e.write(v);
      break;
    case Kind::Call:
    case Kind::Sequence: break;
  }
}

// The shake visits `points` spots (about `vibrato` a second), each roughly opposite the one
// before, turned by up to `randomness` degrees; it starts and ends at rest.
TweenSystem::Value TweenSystem::ShakeOffset(const Entry& e, float t) const {
  // Vibrato 10 over 0.5 s gives 5 points. At t 0.5, s is 2.5, which lies halfway between spots 2
  // and 3. At t 1 the index is held at 4 with f 1, which lands on the closing rest spot.
  const int points = std::max(2, static_cast<int>(std::lround(e.vibrato * e.duration)));
  const float s = Mathf::Clamp01(t) * static_cast<float>(points);
  const int i = std::min(static_cast<int>(s), points - 1);
  const float f = s - static_cast<float>(i);
  // A shake along one axis swings along it; otherwise the first swing goes any way.
  const float sx = e.to.v[0];
  const float sy = e.to.v[1];
  const float baseAngle = sy == 0.f && sx != 0.f ? 0.f : (sx == 0.f && sy != 0.f ? 90.f : Random01(e.serial, 0) * 360.f);
  auto spot = [&](int j) -> Vector2 {
    if (j <= 0 || j >= points) return {};
    // With 5 points the fade is 0.8 at spot 1 and 0.2 at spot 4.
    const float fade = e.fadeOut ? 1.f - static_cast<float>(j) / static_cast<float>(points) : 1.f;
    const float angle =
        (baseAngle + 180.f * static_cast<float>(j) + (Random01(e.serial, static_cast<uint32_t>(j)) * 2.f - 1.f) * e.randomness) *
        Mathf::Deg2Rad;
    return {std::cos(angle) * sx * fade, std::sin(angle) * sy * fade};
  };
  const Vector2 p = Vector2::Lerp(spot(i), spot(i + 1), f);
  return Value::Of(Vector3(p.x, p.y, 0.f));
}

// ---- sequences --------------------------------------------------------------------------

bool TweenSystem::DriveSequence(Entry& seq, double local) {
  // Being busy keeps a kill from moving the steps away during the loop; the loop condition then
  // ends it early. Steps run in the order they were added, not by time.
  ++seq.busy;
  for (size_t i = 0; i < seq.steps.size() && !seq.killRequested; ++i) {
    Step& s = seq.steps[i];
    if (local + kEpsilon < s.at) continue;
    if (s.serial == 0) {
      if (!s.fired) {
        s.fired = true;
        if (s.callback) {
          std::function<void()> running;
          running.swap(s.callback);
          running();
          if (!s.callback) s.callback.swap(running);
        }
      }
      continue;
    }
    Entry* c = Find(s.index, s.serial);
    if (!c) continue;
    // For a step at 1 with length 2 and local 2.5, the target is 1.5; if 1.0 was already driven,
    // the child advances by 0.5.
    const double target = std::clamp(local - s.at, 0.0, s.length);
    // A child that has not started passes even with a delta of 0, so one of no length still gets
    // its first run.
    if (target < s.driven || (target == s.driven && c->started)) continue;
    const double delta = target - s.driven;
    s.driven = target;
    Advance(*c, delta);
  }
  return EndBusy(seq);
}

// Resets only the bookkeeping and writes no values. `started` is kept, so the children replay from
// the values captured the first time and do not run onStart again.
void TweenSystem::RewindSequence(Entry& seq) {
  for (Step& s : seq.steps) {
    s.driven = 0.0;
    s.fired = false;
    Entry* c = Find(s.index, s.serial);
    if (!c) continue;
    c->position = 0.0;
    c->cycle = 0;
    c->delayLeft = c->delay;
    c->finished = false;
    if (c->kind == Kind::Sequence) {
      c->sequenceCycle = 0;
      RewindSequence(*c);
    }
  }
}

bool TweenSystem::AddStep(Entry& seq, Step step, const TweenHandle* child, const char* what) {
  if (seq.kind != Kind::Sequence) {
    Log::WarningF("{}: only a sequence takes steps", what);
    return false;
  }
  // Loop and end times are worked out from the duration, so it must not grow once the sequence
  // plays or its length has been copied into an outer one.
  if (seq.started || seq.owned) {
    Log::WarningF("{}: a sequence takes no more steps once it has started or has been put into another", what);
    return false;
  }
  if (child) {
    Entry* c = Find(child->index, child->serial);
    if (!c) {
      Log::WarningF("{}: the tween has already ended", what);
      return false;
    }
    if (c == &seq || c->owned || c->started) {
      Log::WarningF("{}: the tween has already started or belongs to a sequence", what);
      return false;
    }
    // The length below needs a finite number of loops; -1 would make it negative.
    if (c->loops < 0) {
      Log::WarningF("{}: a tween that loops forever plays once inside a sequence", what);
      c->loops = 1;
    }
    // From now on Frame leaves the child alone and only the sequence advances it.
    c->owned = true;
    step.index = c->index;
    step.serial = c->serial;
    // A delay of 0.5 and 2 loops of 1 s make a length of 2.5; placed at 1, it stretches the
    // sequence to at least 3.5.
    step.length = c->delay + c->duration * c->loops;
  }
  seq.duration = std::max(seq.duration, step.at + step.length);
  seq.steps.push_back(std::move(step));
  return true;
}

// ---- killing by target ------------------------------------------------------------------

std::vector<TweenHandle> TweenSystem::Matching(const Object* target) const {
  std::vector<TweenHandle> out;
  for (uint32_t i = 0; i < used; ++i) {
    const Entry& e = (*pages[i / kPageSize])[i % kPageSize];
    if (e.serial == 0 || e.owned || e.killRequested) continue;
    bool match = !target;
    if (!match)
      if (Transform* t = e.transform.Get()) match = t == target || t->gameObject() == target;
    if (!match)
      if (IColorTarget* c = e.colorTarget.Get()) match = dynamic_cast<const Object*>(c) == target;
    if (!match) match = e.link.Get() == target;
    if (match) out.push_back(TweenHandle(e.index, e.serial));
  }
  return out;
}

int TweenSystem::KillTweensOf(const Object* target, bool complete) {
  // Matching takes null to mean every tween, so without this check a null target would kill them
  // all.
  if (!target) return 0;
  // Tweens started by the completion callbacks of these are left alone.
  int n = 0;
  for (const TweenHandle& h : Matching(target))
    if (Entry* e = Find(h.index, h.serial)) {
      Kill(*e, complete);
      ++n;
    }
  return n;
}

int TweenSystem::KillAll(bool complete) {
  int n = 0;
  for (const TweenHandle& h : Matching(nullptr))
    if (Entry* e = Find(h.index, h.serial)) {
      Kill(*e, complete);
      ++n;
    }
  return n;
}

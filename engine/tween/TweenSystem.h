#pragma once
// Owns and advances every tween, delayed call and sequence of the world. Game-time tweens
// advance by the scaled frame time (nothing while the time scale is 0), real-time ones by
// the unscaled time. Entries live in fixed pages that never move, so a callback may start
// or kill tweens (its own included) while the system is stepping; a running tween costs no
// allocation per frame. Game code goes through Tween and TweenHandle.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/IColorTarget.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

class TweenSystem final : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The system of the running world, or nullptr when none has been made (handles use it so
  // that touching a handle never creates a world or a system).
  static TweenSystem* Current() { return current; }

  void Frame(float deltaTime, float unscaledDeltaTime) override;

  int ActiveCount() const { return activeCount; }
  int KillTweensOf(const Object* target, bool complete);
  int KillAll(bool complete);

  // Four floats carry every kind of value: a position, angles, a scale, a colour, a number.
  struct Value {
    float v[4] = {0.f, 0.f, 0.f, 0.f};
    static Value Of(Vector3 p) { return {{p.x, p.y, p.z, 0.f}}; }
    static Value Of(::Color c) { return {{c.r, c.g, c.b, c.a}}; }
    static Value Of(float f) { return {{f, 0.f, 0.f, 0.f}}; }
    Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
    ::Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
  };

  enum class Kind : uint8_t {
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    Scale,
    ColorTarget,  // an IColorTarget
    Custom,       // read/write functions
    ShakePosition,
    ShakeScale,
    Call,  // a delayed call or a pause in a sequence: only time passes
    Sequence,
  };

  // What the Tween factories fill in before the first frame.
  struct Spec {
    Kind kind = Kind::Call;
    float duration = 0.f;
    Value to;  // target, or for shakes the strength
    Value from;  // used when `fromGiven`
    bool fromGiven = false;
    uint8_t mask = 0xF;  // which of the four components the tween writes
    bool beyond360 = false;
    bool realTime = false;
    Ease ease = Ease::OutQuad;
    int vibrato = 10;
    float randomness = 90.f;
    bool fadeOut = true;
    Transform* transform = nullptr;
    IColorTarget* colorTarget = nullptr;
    std::function<Value()> read;
    std::function<void(const Value&)> write;
  };
  TweenHandle Create(Spec&& spec);

 private:
  friend class TweenHandle;
  friend class SequenceHandle;

  struct Step {
    uint32_t index = 0;
    uint64_t serial = 0;  // 0: a callback step
    double at = 0.0;
    double length = 0.0;
    double driven = 0.0;  // how far into this step the sequence has taken it
    bool fired = false;
    std::function<void()> callback;
  };

  struct Entry {
    uint32_t index = 0;
    uint64_t serial = 0;  // 0 while the entry is free
    uint64_t bornTick = 0;
    Kind kind = Kind::Call;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    uint8_t mask = 0xF;
    uint8_t busy = 0;  // callbacks of this entry on the stack
    bool realTime = false;
    bool bornHeld = false;  // made while its scene was held: it waits for the hold's end
    bool relative = false;
    bool beyond360 = false;
    bool fromGiven = false;
    bool paused = false;
    bool started = false;
    bool finished = false;  // played to its end; only steps of a sequence stay after that
    bool owned = false;  // a step of a sequence
    bool killRequested = false;  // killed while its callback was running
    bool completeOnKill = false;
    bool completing = false;  // being played to its end by a kill with completion
    bool fadeOut = true;
    int loops = 1;
    int cycle = 0;  // loops completed
    int sequenceCycle = 0;  // the loop the steps of a sequence are in
    int vibrato = 10;
    float randomness = 90.f;
    double duration = 0.0;  // one loop (a sequence: one play of its steps)
    float delay = 0.f;
    double delayLeft = 0.0;
    float easeA = 0.f;
    float easeB = 0.f;
    double position = 0.0;  // seconds played since the delay ended
    Value from;
    Value to;
    Value change;
    Ref<Transform> transform;
    Ref<IColorTarget> colorTarget;
    Ref<Object> link;
    std::function<Value()> read;
    std::function<void(const Value&)> write;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::vector<Step> steps;
    double lastAppendAt = 0.0;
  };

  static constexpr uint32_t kPageSize = 256;
  using Page = std::array<Entry, kPageSize>;

  Entry& At(uint32_t index) { return (*pages[index / kPageSize])[index % kPageSize]; }
  Entry* Find(uint32_t index, uint64_t serial);
  // The live entry a handle names in the current system, or nullptr.
  static Entry* Lookup(const TweenHandle& h);
  uint32_t Allocate();
  // Frees the entry now, or marks it when one of its callbacks is running.
  void Release(Entry& e);
  void Kill(Entry& e, bool complete);
  void CompleteNow(Entry& e);
  static bool HeldWithTheScene(const Entry& e);
  bool TargetsAlive(const Entry& e) const;
  void Advance(Entry& e, double dt);
  void Capture(Entry& e);
  void Apply(Entry& e, int loop, float t);
  Value Read(const Entry& e) const;
  void Write(Entry& e, const Value& value);
  Value ShakeOffset(const Entry& e, float t) const;
  // Runs one callback of `e`; false when `e` was killed by it (and is now gone).
  bool Call(Entry& e, std::function<void()>& callback);
  // Closes a callback of `e`; runs a kill that was asked for meanwhile once none is left.
  bool EndBusy(Entry& e);
  void FinishKill(Entry& e);
  // Takes the steps of a sequence to `local` seconds into its current loop; false when the
  // sequence was killed on the way.
  bool DriveSequence(Entry& seq, double local);
  void RewindSequence(Entry& seq);
  bool AddStep(Entry& seq, Step step, const TweenHandle* child, const char* what);
  std::vector<TweenHandle> Matching(const Object* target) const;

  static inline TweenSystem* current = nullptr;
  static inline uint64_t nextSerial = 1;

  std::vector<std::unique_ptr<Page>> pages;
  std::vector<uint32_t> freeList;
  uint32_t used = 0;  // entries ever handed out (the high-water mark)
  int activeCount = 0;
  uint64_t tick = 0;
  bool stepping = false;
};

// Cost of the engine's frame with a level-sized load, and of one bus dispatch.
#include <benchmark/benchmark.h>

#include "core/EventDispatcher.h"
#include "core/EventStruct.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace {
// A component with a little work in each step, like a level mechanism.
class Spinner : public Component {
 public:
  float angle = 0.f;
  void FixedUpdate() override { angle += 0.5f; }
  void Update() override {
    // One subtraction is enough as long as a frame adds less than 360, which is 720 fixed steps at
    // 0.5 each.
    if (angle > 360.f) angle -= 360.f;
  }
};

void BM_FrameWith2000ComponentsAnd1000Tweens(benchmark::State& state) {
  World::Reset();
  for (int i = 0; i < 1000; ++i) {
    auto* go = GameObject::Create("Obj");
    go->AddComponent<Spinner>();
    go->AddComponent<Spinner>();
    // Endless yoyo loops keep the tweens running however many frames are timed.
    Tween::LocalMove(go->transform(), Vector3{static_cast<float>(i % 40), 3.f, 0.f}, 1.5f)
        .SetLoops(-1, LoopType::Yoyo);
  }
  // One untimed frame first, so work done only on an object's first frame stays out of the figure.
  World::Get().Frame(1.0 / 60.0);
  for (auto _ : state) World::Get().Frame(1.0 / 60.0);
  // Written by hand: 1000 objects with two Spinners each, so change it together with the loop
  // above.
  state.counters["components"] = 2000;
  state.counters["tweens"] = 1000;
  World::Reset();
}
BENCHMARK(BM_FrameWith2000ComponentsAnd1000Tweens)->Unit(benchmark::kMicrosecond);

class Listener10 {
 public:
  int hits = 0;
  void OnItem(EventStruct::EventItemChange e) { hits += e.Change; }
};

void BM_DispatchToTenListeners(benchmark::State& state) {
  Listener10 listeners[10];
  for (auto& l : listeners)
    EventDispatcher::AddListener(EventCallback<EventStruct::EventItemChange>(&l, &Listener10::OnItem));
  const EventStruct::EventItemChange record(ItemID::Coin, 1);
  // One iteration is one dispatch, so the time covers ten listener calls.
  for (auto _ : state) EventDispatcher::Dispatch(record);
  // The listeners live on this function's stack, so they must be removed before it returns or the
  // dispatcher would keep callbacks to dead objects.
  for (auto& l : listeners)
    EventDispatcher::RemoveListener(EventCallback<EventStruct::EventItemChange>(&l, &Listener10::OnItem));
  benchmark::DoNotOptimize(listeners[0].hits);
}
BENCHMARK(BM_DispatchToTenListeners)->Unit(benchmark::kNanosecond);
}  // namespace

